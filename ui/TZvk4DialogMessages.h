#pragma once

#include <QString>

#include <functional>

// The one way the play-option, voice, percussion and entry-by-playing dialogs speak to the
// user: messages go through the program's message hook, Yes/No questions through YesNoHook
// (the widget question box when unset). Tests replace both and record what was said.
class TZvk4DialogMessages
{
public:
    TZvk4DialogMessages() = delete;

    static std::function<bool(const QString& AText, const QString& ATitle)> YesNoHook;

    static void Show(const QString& AText);
    // True for Yes.
    static bool YesNo(const QString& AText, const QString& ATitle);
};
