/*
 * Keeps a table of dialog answers by name and a set of those now running. Ask looks an answer up
 * with Find, marks it with TAnswering and calls it; without one, CancelsUnanswered chooses between
 * a false result and showing the dialog.
 */
#include "ui/TZvk4DialogSeam.h"

#include <QHash>
#include <QSet>

#include <cstdlib>
#include <cxxabi.h>

namespace
{

struct TAnswer
{
    std::type_index Type;
    std::shared_ptr<void> Function;
};

QHash<QString, TAnswer>& Answers()
{
    static QHash<QString, TAnswer> answers;
    return answers;
}

// The dialogs whose answer is running.
QSet<QString>& Running()
{
    static QSet<QString> running;
    return running;
}

bool& CancelUnanswered()
{
    static bool bCancel = false;
    return bCancel;
}

} // namespace

QString TZvk4DialogSeam::NameOf(const std::type_info& AForm)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(AForm.name(), nullptr, nullptr, &status);
    QString name = QString::fromLatin1(status == 0 && demangled ? demangled : AForm.name());
    // The demangled name is allocated with malloc and must go back through free, which also
    // accepts the null of a failed call.
    std::free(demangled);
    return name.section(QStringLiteral("::"), -1);
}

void TZvk4DialogSeam::Clear(const QString& ADialog)
{
    Answers().remove(ADialog);
}

void TZvk4DialogSeam::ClearAll()
{
    Answers().clear();
}

bool TZvk4DialogSeam::HasAnswer(const QString& ADialog)
{
    return Answers().contains(ADialog);
}

void TZvk4DialogSeam::SetCancelUnanswered(bool bCancel)
{
    CancelUnanswered() = bCancel;
}

bool TZvk4DialogSeam::CancelsUnanswered(const QString& ADialog)
{
    // An answer working its own dialog still sees that dialog.
    return CancelUnanswered() && !Running().contains(ADialog);
}

void TZvk4DialogSeam::Store(const QString& ADialog, std::type_index AType, std::shared_ptr<void> AAnswer)
{
    Answers().insert(ADialog, TAnswer{AType, std::move(AAnswer)});
}

std::shared_ptr<void> TZvk4DialogSeam::Find(const QString& ADialog, std::type_index AType)
{
    if (Running().contains(ADialog))
        return nullptr;
    const auto it = Answers().constFind(ADialog);
    // The stored pointer is untyped and Ask casts it back to a function on its own record type, so
    // an answer set for another type must count as unset.
    if (it == Answers().constEnd() || it->Type != AType)
        return nullptr;
    return it->Function;
}

TZvk4DialogSeam::TAnswering::TAnswering(const QString& ADialog) : FDialog(ADialog)
{
    Running().insert(FDialog);
}

TZvk4DialogSeam::TAnswering::~TAnswering()
{
    Running().remove(FDialog);
}
