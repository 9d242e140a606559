' A Windows script host creating CAudioFormat by ProgID, late-bound:
'   wine cscript //nologo describe_format.vbs [AUDIO_FILE]
Set format = CreateObject("Orvane.CAudioFormat")
WScript.Echo format.description & " | " & format.BytesPerSecond & " bytes/s"
format.Serialisation = "FormatType=MP3 SampleRate=48000 Channels=1 BitRate=128"
WScript.Echo format.description & " | " & format.BytesPerSecond & " bytes/s"
format.FormatType = 16
format.WMAProfile = 21
WScript.Echo format.description & " | " & format.Serialisation
WScript.Echo TypeName(format.BitsPerSample) & " " & format.BitsPerSample
If WScript.Arguments.Count > 0 Then
    If format.ReadFromAudioFile(WScript.Arguments(0)) Then
        WScript.Echo format.description & " | " & format.Serialisation
    Else
        WScript.Echo "cannot read " & WScript.Arguments(0)
    End If
End If
