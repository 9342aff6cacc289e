#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <typeindex>
#include <typeinfo>

// Where tests answer a dialog without showing it. Every execute function first asks the seam for
// an answer set for its dialog (by the dialog's class name, as "TZvk4FormEditBarline"); unset,
// the dialog shows. While an answer runs, its own dialog shows: an answer may work the real one.
class TZvk4DialogSeam
{
public:
    TZvk4DialogSeam() = delete;

    // The answer runs on the caller's record and gives the execute function's result.
    template <class TInfo> static void SetAnswer(const QString& ADialog, std::function<bool(TInfo&)> AAnswer)
    {
        if (!AAnswer)
        {
            Clear(ADialog);
            return;
        }
        Store(ADialog, std::type_index(typeid(TInfo)),
              std::make_shared<std::function<bool(TInfo&)>>(std::move(AAnswer)));
    }
    // A record and a result: the record is copied into the caller's when the result is true.
    template <class TInfo> static void SetAnswer(const QString& ADialog, const TInfo& ARecord, bool AResult)
    {
        SetAnswer<TInfo>(ADialog, std::function<bool(TInfo&)>([ARecord, AResult](TInfo& AInfo) {
                             if (AResult)
                                 AInfo = ARecord;
                             return AResult;
                         }));
    }
    // A form class's name without its namespaces ("TFormExtractParts").
    static QString NameOf(const std::type_info& AForm);
    static void Clear(const QString& ADialog);
    static void ClearAll();
    static bool HasAnswer(const QString& ADialog);
    // While set, a dialog without an answer of its own answers false (Cancel) instead of showing.
    static void SetCancelUnanswered(bool bCancel);

    // The answer for the dialog when one is set for this record type; empty: show the dialog.
    template <class TInfo> static std::optional<bool> Ask(const QString& ADialog, TInfo& AInfo)
    {
        const std::shared_ptr<void> answer = Find(ADialog, std::type_index(typeid(TInfo)));
        if (!answer)
            return CancelsUnanswered(ADialog) ? std::optional<bool>(false) : std::nullopt;
        // Held while it runs: an answer may set or clear answers.
        const TAnswering answering(ADialog);
        return (*std::static_pointer_cast<std::function<bool(TInfo&)>>(answer))(AInfo);
    }

private:
    // Marks the dialog's answer as running for its lifetime (Find gives nothing for it then).
    class TAnswering
    {
    public:
        explicit TAnswering(const QString& ADialog);
        ~TAnswering();
        TAnswering(const TAnswering&) = delete;
        TAnswering& operator=(const TAnswering&) = delete;

    private:
        QString FDialog;
    };

    static void Store(const QString& ADialog, std::type_index AType, std::shared_ptr<void> AAnswer);
    static std::shared_ptr<void> Find(const QString& ADialog, std::type_index AType);
    static bool CancelsUnanswered(const QString& ADialog);
};

// A window's per-dialog hook kept as a thin forward onto the seam: assigning a function sets
// the dialog's answer, assigning nullptr clears it.
template <class TInfo> class TZvk4DialogHook
{
public:
    explicit TZvk4DialogHook(const char* ADialog) : FDialog(ADialog) {}

    TZvk4DialogHook& operator=(std::function<bool(TInfo&)> AAnswer)
    {
        TZvk4DialogSeam::SetAnswer<TInfo>(QString::fromLatin1(FDialog), std::move(AAnswer));
        return *this;
    }
    TZvk4DialogHook& operator=(std::nullptr_t)
    {
        TZvk4DialogSeam::Clear(QString::fromLatin1(FDialog));
        return *this;
    }
    explicit operator bool() const { return TZvk4DialogSeam::HasAnswer(QString::fromLatin1(FDialog)); }
    bool operator()(TInfo& AInfo) const
    {
        return TZvk4DialogSeam::Ask<TInfo>(QString::fromLatin1(FDialog), AInfo).value_or(false);
    }

private:
    const char* FDialog;
};
