' Answers, late-bound through the registered DLLs, the questions that
' same_answers asks both builds: the format ReadFromAudioFile reads from a
' file, and the byte rate of a serialisation text.
' Usage: cscript //nologo answers.vbs QUESTIONS ANSWERS (both UTF-16 files,
' one tab-separated question and answer a line, in the same order).
' Every step runs under On Error Resume Next, in each procedure: Wine's script
' host ends a script silently on an unhandled error, and an error is an answer
' here too.
Option Explicit
On Error Resume Next

Const ForReading = 1
Const Unicode = -1

' A value, or the error that reading it raised.
Function Answer(number, value)
    If number <> 0 Then
        Answer = "error " & number
    Else
        Answer = CStr(value)
    End If
End Function

Function ReadAnswer(path)
    On Error Resume Next
    Dim f, read, line, v
    Set f = CreateObject("Orvane.CAudioFormat")
    Err.Clear
    read = f.ReadFromAudioFile(path)
    If Err.Number <> 0 Then
        ReadAnswer = "error " & Err.Number
        Exit Function
    End If
    If Not read Then
        ReadAnswer = "False"
        Exit Function
    End If
    Err.Clear: v = f.FormatType: line = "formatType=" & Answer(Err.Number, v)
    Err.Clear: v = f.SampleRate: line = line & vbTab & "sampleRate=" & Answer(Err.Number, v)
    Err.Clear: v = f.Channels: line = line & vbTab & "channels=" & Answer(Err.Number, v)
    Err.Clear: v = f.BitRate: line = line & vbTab & "bitRate=" & Answer(Err.Number, v)
    Err.Clear: v = f.WAVFormatTag: line = line & vbTab & "wavFormatTag=" & Answer(Err.Number, v)
    Err.Clear: v = f.description: line = line & vbTab & "description=" & Answer(Err.Number, v)
    Err.Clear: v = f.Serialisation: line = line & vbTab & "serialisation=" & Answer(Err.Number, v)
    Err.Clear: v = f.BytesPerSecond: line = line & vbTab & "bytesPerSecond=" & Answer(Err.Number, v)
    ReadAnswer = line
End Function

Function ByteRateAnswer(text)
    On Error Resume Next
    Dim f, v
    Set f = CreateObject("Orvane.CAudioFormat")
    Err.Clear
    f.Serialisation = text
    If Err.Number <> 0 Then
        ByteRateAnswer = "error " & Err.Number
        Exit Function
    End If
    v = f.BytesPerSecond
    ByteRateAnswer = Answer(Err.Number, v)
End Function

Dim fso, questions, answers, question, parts, reply
Set fso = CreateObject("Scripting.FileSystemObject")
Set questions = fso.OpenTextFile(WScript.Arguments(0), ForReading, False, Unicode)
Set answers = fso.CreateTextFile(WScript.Arguments(1), True, True)
If Err.Number <> 0 Then
    WScript.Echo "answers.vbs: cannot open the question or answer file: " & Err.Description
    WScript.Quit 2
End If
Do Until questions.AtEndOfStream
    question = questions.ReadLine
    parts = Split(question, vbTab)
    Select Case parts(0)
        Case "read"
            reply = ReadAnswer(parts(1))
        Case "bytes"
            reply = ByteRateAnswer(parts(1))
        Case Else
            reply = "unknown question"
    End Select
    answers.WriteLine reply
Loop
answers.Close
WScript.Quit 0
