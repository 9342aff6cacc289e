/*
 * Makes itself the current dialog host on construction and reinstates the earlier one on
 * destruction, so nested hosts must end in reverse order of creation.
 */
#pragma once

#include "ui/IZvk4DialogHost.h"

// A dialog host for benchmarks: current while it lives, the score it is given (none by
// default), everything else ignored.
class TBenchDialogHost : public IZvk4DialogHost
{
public:
    explicit TBenchDialogHost(TZvk4SimpleBuffer* AModel = nullptr)
        : FModel(AModel), FPrevious(IZvk4DialogHost::Current())
    {
        IZvk4DialogHost::SetCurrent(this);
    }
    // Were an outer host destroyed before an inner one, the inner one would make a dangling
    // pointer current here.
    ~TBenchDialogHost() override { IZvk4DialogHost::SetCurrent(FPrevious); }
    // A copy would restore FPrevious a second time without ever having been installed.
    TBenchDialogHost(const TBenchDialogHost&) = delete;
    TBenchDialogHost& operator=(const TBenchDialogHost&) = delete;

    QWidget* MainWidget() override { return nullptr; }
    TZvk4SimpleBuffer* ScoreModel() override { return FModel; }
    void Redraw(bool) override {}
    bool Operation_EditTextFonts(int) override { return false; }
    QString ShowOpenZvkFileDialog() override { return QString(); }
    void DrawPageNumberForPreview(IGPGraphics&, const QString&, const QSizeF&, int) override {}
    void MySendKey(TZvkVirtualKey, int) override {}
    bool HideExpressionAtTitleBlock_Get() const override { return false; }
    void HideExpressionAtTitleBlock_Set(bool) override {}
    bool ExecuteOperationHint(TZvk4OperationHintType, const QString&) override { return true; }

private:
    // Not owned, may be null; the score must outlive its use through this host.
    TZvk4SimpleBuffer* FModel;
    IZvk4DialogHost* FPrevious;
};
