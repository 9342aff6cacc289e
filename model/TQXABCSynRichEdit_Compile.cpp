// The rich edit's compile family: building the model from the text needs the model's type,
// so it lives on the model floor; the editor below only holds the model and frees it with the
// function handed over here.

#include "document/TQXABCSynRichEdit.h"

#include "document/TZvk4ABCBuffer.h"
#include "model/TZvk4SimpleBuffer.h"

#include <exception>

#include <malloc.h>

namespace {

void FreeSimpleBuffer(TZvk4SimpleBuffer* AModel)
{
    delete AModel;
}

} // namespace

bool TQXABCSynRichEdit::Compile()
{
    const bool modified = MyModified;
    FCompileError = QStringLiteral("no model");
    CreateABCBufferFromRichEditText();
    ForHashCache_CheckABCBufferThenClearCache();
    CreateSimpleBufferFromABCBuffer();
    MyModified = modified;
    if (SimpleBuffer)
        FCompileError = SimpleBuffer->BuildFailed() ? SimpleBuffer->BuildError() : QString();
    // The heap keeps what a refused or failed build freed unless asked to give it back.
    if (!FCompileError.isEmpty())
        malloc_trim(0);
    return FCompileError.isEmpty();
}

void TQXABCSynRichEdit::CreateSimpleBufferFromABCBuffer()
{
    SimpleBuffer.reset();
    if (!ABCBuffer)
        return;
    auto model = std::make_unique<TZvk4SimpleBuffer>(
        ABCBuffer.get(),
        [this](TZvk4SimpleBuffer* Sender) { EventHandler_RequestHMIDocOptions_FromSimpleBuffer(Sender); });
    SimpleBuffer = PSimpleBuffer(model.release(), TSimpleBufferFree{&FreeSimpleBuffer});
}

bool TQXABCSynRichEdit::SetCompiled(bool Value)
{
    const bool modified = MyModified;
    ABC_RichEdit_BeginUpdate(*this);
    DisableChangeEvent();
    const TQXRichEditViewState viewState = ABC_RichEdit_SaveViewState(*this);

    TrecZvk4SimpleBufferInternalStatus status;
    if (SimpleBuffer)
        status = SimpleBuffer->InternalStatus;
    else
        status.SetToDefault();

    // Whatever was built stays; the failure is the result.
    bool built = false;
    try
    {
        built = Compile();
    }
    catch (const std::exception& e)
    {
        FCompileError = QString::fromUtf8(e.what());
    }
    catch (...)
    {
        FCompileError = QStringLiteral("unknown error");
    }

    if (Value)
    {
        SyntaxHighlight_Full();
        SetReadOnly(true);
        FCompiled = true;
    }
    else
    {
        if (bABCMode)
            SyntaxHighlight_Reset();
        SetReadOnly(false);
        FCompiled = false;
    }
    if (SimpleBuffer)
        SimpleBuffer->InternalStatus = status;

    ABC_RichEdit_RestoreViewState(*this, viewState);
    EnableChangeEvent();
    ABC_RichEdit_EndUpdate(*this);
    MyModified = modified;
    return built;
}
