' CAudioFormat driven late-bound by the Windows script host, created by ProgID
' from the registered DLLs: state and properties, description, serialisation,
' merge and copy, byte rate, WMA profiles, and the errors a script sees.
' Wine's script host ends a script silently on an unhandled error, so every
' step runs under On Error Resume Next and is checked by hand.
Option Explicit
On Error Resume Next

Dim passed, failed
passed = 0
failed = 0

Sub Report(name, ok, detail)
    If ok Then
        passed = passed + 1
    Else
        failed = failed + 1
        WScript.Echo "FAILED: " & name & " (" & detail & ")"
    End If
End Sub

' Checks a value and that no error is pending; clears the error either way.
Sub Check(name, actual, expected)
    Dim errorText
    If Err.Number <> 0 Then
        errorText = "error " & Err.Number & ": " & Err.Description
        Err.Clear
        Report name, False, errorText
    Else
        Report name, actual = expected, "got [" & actual & "], expected [" & expected & "]"
    End If
End Sub

' Checks that the step just run raised error number with source and description.
Sub CheckError(name, number, source, description)
    Dim got
    got = Err.Number & " [" & Err.Source & "] " & Err.Description
    Report name, Err.Number = number And Err.Source = source And _
        (description = "" Or InStr(Err.Description, description) = 1), _
        "got " & got & ", expected " & number & " [" & source & "] " & description
    Err.Clear
End Sub

' VBScript names a value's VARIANT type: Boolean VT_BOOL, Integer VT_I2, Long VT_I4.
Sub CheckProperty(name, value, valueType, expected)
    Check name & " type", TypeName(value), valueType
    Check name & " initial value", value, expected
End Sub
Function NewFormat()
    Set NewFormat = CreateObject("Orvane.CAudioFormat")
End Function

Function Parsed(text)
    Dim f
    Set f = NewFormat()
    f.Serialisation = text
    Set Parsed = f
End Function

Const Own = "Orvane.CAudioFormat"
Const Host = "Microsoft VBScript runtime error"

Dim f, g, value, cases, item

' --- A new object and the type of every property --------------------------------
Set f = NewFormat()
Check "created by ProgID", TypeName(f), "_CAudioFormat"
CheckProperty "Edited", f.Edited, "Boolean", False
CheckProperty "InhibitEvents", f.InhibitEvents, "Boolean", False
CheckProperty "FormatType", f.FormatType, "Long", 2
CheckProperty "WMAProfile", f.WMAProfile, "Long", 0
CheckProperty "SampleRate", f.SampleRate, "Long", 44100
CheckProperty "Channels", f.Channels, "Long", 2
CheckProperty "BitRate", f.BitRate, "Long", 1378
CheckProperty "BitsPerSample", f.BitsPerSample, "Integer", 16
CheckProperty "WAVFormatTag", f.WAVFormatTag, "Long", 1
CheckProperty "UserData", f.UserData, "String", ""
CheckProperty "description", f.description, "String", "Windows WAV; 44,100Hz; Stereo; PCM"
CheckProperty "Serialisation", f.Serialisation, "String", _
    "FormatType=WAV SampleRate=44100 Channels=2 WAVFormatTag=1"
CheckProperty "BytesPerSecond", f.BytesPerSecond, "Long", 176400
CheckProperty "WMAPrxFile", f.WMAPrxFile, "String", ""

' --- Writes: stored as given, Edited only on change ---------------------------
Set f = NewFormat()
f.SampleRate = 44100
Check "an unchanged write leaves Edited False", f.Edited, False
f.SampleRate = 22050
Check "a changing write sets Edited", f.Edited, True
Check "the derived bit rate follows", f.BitRate, 689
f.InhibitEvents = True
Check "InhibitEvents reads back", f.InhibitEvents, True
f.Edited = False
f.Channels = 1
Check "writes mark Edited while events are inhibited", f.Edited, True
' No property checks a value against its enumeration.
Set f = NewFormat()
f.SampleRate = 32000
Check "SampleRate 32000 reads back", f.SampleRate, 32000
f.SampleRate = 33075
Check "SampleRate 33075 reads back", f.SampleRate, 33075
f.Channels = 7
Check "Channels 7 reads back", f.Channels, 7
f.WAVFormatTag = 2
Check "WAVFormatTag 2 reads back", f.WAVFormatTag, 2
f.BitsPerSample = 8
Check "BitsPerSample 8 reads back", f.BitsPerSample, 8
f.WMAProfile = 99
Check "WMAProfile 99 reads back", f.WMAProfile, 99
f.FormatType = 0
Check "FormatType 0 reads back", f.FormatType, 0
f.FormatType = 4
f.BitRate = 350
Check "BitRate 350 reads back", f.BitRate, 350

Set f = NewFormat()
f.BitRate = 123
Check "a WAV bit rate written stays until derived again", f.BitRate, 123
f.Channels = 1
Check "a changing write derives the bit rate again", f.BitRate, 689
f.UserData = 42
Check "UserData 42 reads back as text", TypeName(f.UserData) & " " & f.UserData, "String 42"
f.UserData = Empty
Check "UserData Empty reads back as the empty text", TypeName(f.UserData) & "[" & f.UserData & "]", "String[]"
f.WMAPrxFile = "C:\no such folder\profile.prx"
Check "a WMAPrxFile that does not exist reads back empty", f.WMAPrxFile, ""

' --- Description ----------------------------------------------------------------
cases = Array( _
    Array("FormatType=MP3 SampleRate=48000 Channels=1 BitRate=128", "mp3; 48,000Hz; Mono; 128kbps"), _
    Array("FormatType=OGG SampleRate=44100 Channels=2 BitRate=160", "OGG Vorbis; 44,100Hz; Stereo; 160kbps"), _
    Array("FormatType=MP2 SampleRate=48000 Channels=2 BitRate=256", "MPEG 2; 48,000Hz; Stereo; 256kbps"), _
    Array("FormatType=WAV SampleRate=22050 Channels=1 WAVFormatTag=17", "Windows WAV; 22,050Hz; Mono; IMA ADPCM"), _
    Array("FormatType=WAV SampleRate=8000 Channels=2 WAVFormatTag=2", "Windows WAV; 8,000Hz; Stereo; Unknown Format Tag (2)"), _
    Array("FormatType=WMA WMAProfile=21", "Windows Media Audio; Audio for ISDN lines, stereo"))
For Each item In cases
    Check "description of " & item(0), Parsed(item(0)).description, item(1)
Next
Set f = NewFormat()
f.FormatType = 4
f.BitRate = 0
Check "an MP3 without a bit rate shows none", f.description, "mp3; 44,100Hz; Stereo; "
For Each value In Array(0, 1, -1)
    Set f = NewFormat()
    f.FormatType = value
    Check "FormatType " & value & " describes as the empty text", f.description, ""
Next
Set f = NewFormat()
f.FormatType = 16
value = f.description
CheckError "WMA without a profile fails in the profile component", 5, "Orvane.WmaProfileComponent", "Invalid procedure call or argument"

' --- Serialisation --------------------------------------------------------------
cases = Array("FormatType=MP3 SampleRate=48000 Channels=1 BitRate=128", _
    "FormatType=OGG SampleRate=44100 Channels=2 BitRate=160", _
    "FormatType=MP2 SampleRate=48000 Channels=2 BitRate=256", "FormatType=WMA WMAProfile=21")
For Each item In cases
    Check "serialisation round trip of " & item, Parsed(item).Serialisation, item
Next
Set f = Parsed("FormatType=MP3 SampleRate=48000 Channels=1 BitRate=128")
Check "parsing marks the object edited", f.Edited, True
For Each value In Array(1, 0, -1)
    Set f = NewFormat()
    f.FormatType = value
    Check "FormatType " & value & " serialises as the empty text", f.Serialisation, ""
Next

' --- Merge and Copy ----------------------------------------------------------------
Set f = NewFormat()
f.Merge Nothing
Check "Merge Nothing sets FormatType 0", f.FormatType, 0
Check "Merge Nothing marks the object edited", f.Edited, True
Check "after Merge Nothing the description is empty", f.description, ""
Check "after Merge Nothing BytesPerSecond is 0", f.BytesPerSecond, 0
Set f = Parsed("FormatType=MP3 SampleRate=48000 Channels=1 BitRate=128")
f.Merge NewFormat()
Check "Merge from a new object gives its WAV format", f.Serialisation, _
    "FormatType=WAV SampleRate=44100 Channels=2 WAVFormatTag=1"
Check "Merge derives the WAV bit rate", f.BitRate, 1378
Set g = NewFormat().Copy
Check "Copy of a new object is a CAudioFormat", TypeName(g), "_CAudioFormat"
Check "Copy of a new object is not edited", g.Edited, False
Set f = Parsed("FormatType=MP3 SampleRate=48000 Channels=1 BitRate=128")
f.UserData = "kept here"
Set g = f.Copy
Check "Copy of an MP3 object is edited", g.Edited, True
Check "Copy keeps the format", g.Serialisation, f.Serialisation
Check "Copy leaves UserData empty", g.UserData, ""

' --- Byte rate ----------------------------------------------------------------------
cases = Array( _
    Array("FormatType=MP3 SampleRate=44100 Channels=2 BitRate=128", 16384, 128), _
    Array("FormatType=MP3 SampleRate=44100 Channels=2 BitRate=0", 0, 0), _
    Array("FormatType=WAV SampleRate=22050 Channels=2 WAVFormatTag=1", 88200, 689), _
    Array("FormatType=WAV SampleRate=22050 Channels=1 WAVFormatTag=1", 44100, 345), _
    Array("FormatType=WAV SampleRate=44100 Channels=2 WAVFormatTag=17", 44251, 346), _
    Array("FormatType=WAV SampleRate=22050 Channels=1 WAVFormatTag=17", 11100, 87), _
    Array("FormatType=WAV SampleRate=44100 Channels=2 WAVFormatTag=30583", 0, 0), _
    Array("FormatType=WMA WMAProfile=21", 8000, 64), _
    Array("FormatType=WMA WMAProfile=24", 16000, 128))
For Each item In cases
    Set f = Parsed(item(0))
    Check "BytesPerSecond of " & item(0), f.BytesPerSecond, item(1)
    Check "BitRate of " & item(0), f.BitRate, item(2)
Next
Set f = Parsed("FormatType=WMA WMAProfile=21")
Check "a WMA profile sets the sample rate", f.SampleRate, 32000
Set f = NewFormat()
f.FormatType = 4
f.BitRate = 3000000
value = f.BytesPerSecond
CheckError "a bit rate of 3000000 overflows", 6, Own, "Overflow"
Set f = NewFormat()
f.Channels = 40000
CheckError "WAV with 40000 channels overflows", 6, Own, "Overflow"

' --- Bad input from a script --------------------------------------------------------
Set f = NewFormat()
f.SampleRate = "abc"
CheckError "a text where a number belongs", 13, Host, "Type mismatch"
f.UserData = Null
CheckError "UserData Null", 94, Own, "Invalid use of Null"
f.Merge 42
CheckError "Merge with a number", 13, Host, "Type mismatch"
value = f.NoSuchMember
CheckError "a member the object does not have", 438, Host, ""
f.description = "read only"
Report "description cannot be written", Err.Number <> 0, "no error"
Err.Clear

' --- A profile file ------------------------------------------------------------------
' (Names beyond ASCII are the C++ client's: Wine's FileSystemObject cannot make them.)
Dim fso, stream, folder, profilePath
Set fso = CreateObject("Scripting.FileSystemObject")
folder = fso.BuildPath(fso.GetSpecialFolder(2), "orvane profiles")
If Not fso.FolderExists(folder) Then fso.CreateFolder folder
profilePath = fso.BuildPath(folder, "field interviews.prx")
Set stream = fso.CreateTextFile(profilePath, True)
stream.Write "<?xml version=""1.0"" encoding=""UTF-8""?>" & vbLf & _
    "<profiles version=""1"">" & vbLf & _
    "  <profile name=""Audio for field interviews"" description=""Mono speech."">" & vbLf & _
    "    <stream kind=""audio"" bitrate=""24000"">" & vbLf & _
    "      <waveformat channels=""1"" samplespersec=""22050"" bitspersample=""16""/>" & vbLf & _
    "    </stream>" & vbLf & _
    "  </profile>" & vbLf & _
    "</profiles>" & vbLf
stream.Close
Set f = NewFormat()
f.FormatType = 16
f.WMAPrxFile = profilePath
Check "a profile file that exists is kept", f.WMAPrxFile, profilePath
f.WMAProfile = 1
Check "the file's profile names the format", f.description, _
    "Windows Media Audio; Audio for field interviews"
Check "the file's profile sets the sample rate", f.SampleRate, 22050
Check "the file's profile sets the channels", f.Channels, 1
Check "the file's profile sets the bit rate", f.BitRate, 24
Check "the file's profile gives the byte rate", f.BytesPerSecond, 3000
fso.DeleteFile profilePath
fso.DeleteFolder folder

' --- The codec component ------------------------------------------------------------
' Every fixture's reading is compared with the Linux build's by same_answers;
' the component has no IDispatch, so codec_answers asks it through its vtable.
Dim path
path = fso.BuildPath(fso.GetSpecialFolder(2), "orvane late bound.wav")
Set stream = fso.CreateTextFile(path, True)
stream.Write "RIFF"
stream.Close
Set f = NewFormat()
value = f.ReadFromAudioFile(path)
Check "ReadFromAudioFile of a file the component cannot open", value, False
Check "that read changes nothing", f.Edited, False
fso.DeleteFile path

WScript.Echo passed & " passed, " & failed & " failed"
If failed > 0 Then WScript.Quit 1
WScript.Quit 0
