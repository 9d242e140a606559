' ShowFormatChooser from the Windows script host, late-bound, with the
' registered DLLs: a scripted user chooses in the dialog, and the script
' reads the host's object afterwards. Arguments: the file that
' ORVANE_SCRIPTED_INPUT names (this script writes each call's actions into
' it: Wine's script host cannot set a variable of its own process), and the
' folder for the screenshots of the panels.
' Wine's script host ends a script silently on an unhandled error, so every
' step runs under On Error Resume Next and is checked by hand.
Option Explicit
On Error Resume Next

Const FF_ALL = 32767, FF_SAMPLERATESELECTION = 1
Const E_ACCESSDENIED = -2147024891

Dim passed, failed, files, scriptFile, shots
passed = 0
failed = 0
Set files = CreateObject("Scripting.FileSystemObject")
scriptFile = WScript.Arguments(0)
shots = WScript.Arguments(1)

Sub Check(name, actual, expected)
    If Err.Number <> 0 Then
        failed = failed + 1
        WScript.Echo "FAILED: " & name & " (error " & Err.Number & ": " & Err.Description & ")"
        Err.Clear
    ElseIf actual = expected Then
        passed = passed + 1
    Else
        failed = failed + 1
        WScript.Echo "FAILED: " & name & " (got [" & actual & "], expected [" & expected & "])"
    End If
End Sub

' The user's actions, one a line ("|" separates them here).
Sub PlayNext(actions)
    Dim stream
    Set stream = files.CreateTextFile(scriptFile, True)
    stream.Write Replace(actions, "|", vbCrLf) & vbCrLf
    stream.Close
End Sub

Function Shot(name)
    Shot = "screenshot " & files.BuildPath(shots, name)
End Function

Function Format(serialisation)
    Dim f
    Set f = CreateObject("Orvane.CAudioFormat")
    f.Serialisation = serialisation
    Set Format = f
End Function

Const Mp3 = "FormatType=MP3 SampleRate=44100 Channels=2 BitRate=128"
Const ChosenOgg = "FormatType=OGG SampleRate=22050 Channels=1 BitRate=64"
Const ChooseOgg = "select cboAudioFormat Ogg Vorbis (OGG)|select cboOggSampleRate 22,050Hz|click optOggMono|select cboOggBitRate 64 kbps"

Dim f, accepted, before, leave, initial, initials, failure, reason

' The MP3 format shown, Ogg Vorbis chosen, and each way of accepting.
For Each leave In Array("key Enter", "click cmdOK", "key Alt+O")
    Set f = Format(Mp3)
    Check leave & ": the MP3 format to start with", f.Serialisation, Mp3
    PlayNext Shot("mp3.png") & "|" & ChooseOgg & "|" & Shot("ogg.png") & "|" & leave
    accepted = f.ShowFormatChooser(-1, FF_ALL)
    Check leave & ": accepted", accepted, True
    Check leave & ": the chosen format", f.Serialisation, ChosenOgg
    Check leave & ": its type", f.FormatType, 8
Next

' The default arguments offer every type but MP3, so the dialog opens on its own defaults.
Set f = Format(Mp3)
PlayNext ChooseOgg & "|key Enter"
accepted = f.ShowFormatChooser()
Check "default arguments: accepted", accepted, True
Check "default arguments: the chosen format", f.Serialisation, ChosenOgg

' Escape, the Cancel button and the close control leave the object as it was.
For Each leave In Array("key Escape", "click cmdCancel", "close")
    Set f = Format(Mp3)
    before = f.Serialisation
    PlayNext "select cboAudioFormat Windows WAV (WAV)|select cboWavSampleRate 8,000Hz|" & leave
    accepted = f.ShowFormatChooser(-1, FF_ALL)
    Check leave & ": cancelled", accepted, False
    Check leave & ": the object unchanged", f.Serialisation, before
Next

' The other panels, for the screenshots.
Set f = Format(Mp3)
PlayNext "select cboAudioFormat None|" & Shot("none.png") & _
    "|select cboAudioFormat Windows WAV (WAV)|select cboACMFormat IMA ADPCM (4:1 Compressed)|" & Shot("wav.png") & _
    "|select cboAudioFormat Windows Media Audio (WMA)|" & Shot("wma.png") & _
    "|select cboAudioFormat MPEG Layer 2 (MP2)|" & Shot("mp2.png") & "|key Escape"
accepted = f.ShowFormatChooser(-1, FF_ALL)
Check "every panel: cancelled", accepted, False

' Locked option groups are greyed and out of the user's reach.
Set f = Format(Mp3)
PlayNext Shot("mp3-locked.png") & "|select cboMP3SampleRate 22,050Hz|click optMP3Mono|key Enter"
accepted = f.ShowFormatChooser(-1, FF_SAMPLERATESELECTION)
failure = Err.Number
reason = Err.Description
Err.Clear
Check "a locked option: the call fails", failure, E_ACCESSDENIED
Check "a locked option: the reason", InStr(reason, "line 3: the user cannot reach 'optMP3Mono': it is disabled") > 0, True
Check "a locked option: the object unchanged", f.Serialisation, Mp3

' An initial format of each type is shown as it is: Enter gives it back.
initials = Array("FormatType=NONE", _
    "FormatType=WAV SampleRate=22050 Channels=1 BitsPerSample=16 WAVFormatTag=1", _
    "FormatType=WAV SampleRate=11025 Channels=2 BitsPerSample=4 WAVFormatTag=17", _
    Mp3, "FormatType=OGG SampleRate=48000 Channels=2 BitRate=192", _
    "FormatType=MP2 SampleRate=48000 Channels=1 BitRate=192")
For Each initial In initials
    Set f = Format(initial)
    before = f.Serialisation
    PlayNext "key Enter"
    accepted = f.ShowFormatChooser(-1, FF_ALL)
    Check initial & ": accepted", accepted, True
    Check initial & ": shown and given back", f.Serialisation, before
Next

WScript.Echo passed & " passed, " & failed & " failed"
If failed > 0 Then WScript.Quit 1
