#include "playback/TrecMidiRecordEventBuffer.h"

// Not built yet.
void TrecMidiNoteBufferItem::OtherNotes_Check() {}
void TrecMidiRecordEventBuffer::SetToDefault() {}
void TrecMidiRecordEventBuffer::Clear() {}
void TrecMidiRecordEventBuffer::AddEvent(const TrecMidiRecordEvent&) {}
void TrecMidiRecordEventBuffer::AddEvent_NoteOn(float, float, int, int, int) {}
void TrecMidiRecordEventBuffer::AddEvent_NoteOff(float, float, int, int) {}
void TrecMidiRecordEventBuffer::AddEvent_ManualTap(float) {}
void TrecMidiRecordEventBuffer::AddEvent_End(float, float) {}
void TrecMidiRecordEventBuffer::Process() {}
void TrecMidiRecordEventBuffer::ConvertToMidiNoteBuffer() {}
void TrecMidiRecordEventBuffer::NoteArray_Mono(const TrecMidiNoteBufferItems&, TrecMidiNoteBufferItems&) const {}
void TrecMidiRecordEventBuffer::NoteArray_Quantify(const TrecMidiNoteBufferItems&, TrecMidiNoteBufferItems&) const {}
int TrecMidiRecordEventBuffer::NoteArray_AutoCalcQuantifyResolution_32th(float) const { return 1; }
float TrecMidiRecordEventBuffer::NoteArray_GetResolution_Measure(float) const { return 1.0f; }
QString TrecMidiRecordEventBuffer::NoteArray_ToString_Chord() const { return QString(); }
float TrecMidiRecordEventBuffer::MeasureOfTime_ms(float) const { return 0.0f; }
float TrecMidiRecordEventBuffer::TimeOfMeasure_ms(float) const { return 0.0f; }
float TrecMidiRecordEventBuffer::MsPerMeasureAt(float) const { return 0.0f; }
