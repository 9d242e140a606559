' ShowFormatChooser with a person at the keyboard (keys.sh types the keys):
' the dialog opens on an MP3 format with every type offered, the last entry
' of the type list; Up twice moves to MPEG Layer 2, then to Ogg Vorbis, and
' Return presses OK.
Option Explicit
On Error Resume Next
Dim f, accepted
Set f = CreateObject("Orvane.CAudioFormat")
f.Serialisation = "FormatType=MP3 SampleRate=44100 Channels=2 BitRate=128"
accepted = f.ShowFormatChooser(-1, 32767)
If Err.Number <> 0 Then
    WScript.Echo "FAILED: error " & Err.Number & ": " & Err.Description
    WScript.Quit 1
End If
If accepted <> True Or f.FormatType <> 8 Then
    WScript.Echo "FAILED: accepted " & accepted & ", format " & f.Serialisation
    WScript.Quit 1
End If
WScript.Echo "1 passed, 0 failed"
