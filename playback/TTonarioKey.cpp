#include "playback/TTonarioKey.h"

// Not built yet.
TTonarioKey::TTonarioKey() = default;
TTonarioKey::~TTonarioKey() = default;
void TTonarioKey::SetEnabled(bool Value) { FEnabled = Value; }
bool TTonarioKey::NumLockOn() const { return false; }
int TTonarioKey::FindKey_LeftKB(std::uint16_t) { return -1; }
int TTonarioKey::FindKey_RightKB(std::uint16_t) { return -1; }
int TTonarioKey::GetNoteIndexFromKeyIndex_LeftKB(int) { return -1; }
int TTonarioKey::GetNoteIndexFromKeyIndex_RightKB(int) { return -1; }
int TTonarioKey::KeyStatus_FindKeyDown_LeftKB() { return -1; }
int TTonarioKey::KeyStatus_FindKeyDown_RightKB() { return -1; }
void TTonarioKey::KeyStatus_Clear_LeftKB() {}
void TTonarioKey::KeyStatus_Clear_RightKB() {}
void TTonarioKey::KeyStatus_Clear_All() {}
std::uint16_t TTonarioKey::RemapKey(std::uint16_t Key, bool) { return Key; }
bool TTonarioKey::eventFilter(QObject* AWatched, QEvent* AEvent) { return QObject::eventFilter(AWatched, AEvent); }
