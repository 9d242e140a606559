' A script host's first steps with the component: creates CAudioFormat by
' its ProgID, reads the format of one audio file and prints its description,
' or the number of the error that stopped it (429: no registered class of
' this host's bitness).
' Usage: cscript //nologo describe_file.vbs FILE
Option Explicit
On Error Resume Next

Dim format, read
Set format = CreateObject("Orvane.CAudioFormat")
If Err.Number <> 0 Then
    WScript.Echo "error " & Err.Number
    WScript.Quit 1
End If
read = format.ReadFromAudioFile(WScript.Arguments(0))
If Err.Number <> 0 Then
    WScript.Echo "error " & Err.Number
    WScript.Quit 1
End If
If Not read Then
    WScript.Echo "unread"
    WScript.Quit 1
End If
WScript.Echo format.description
WScript.Quit 0
