/*
 * Lets the user choose, for each of five black keys, whether its notes stay as written or are
 * rewritten sharp or flat. One index runs through the cGroups rows, the FGroups radio groups and
 * the record's Data, so the three must keep the same order. The preset buttons fill the radio
 * groups from a temporary record, and the caller's record changes only when GetInfoFromHMI reads
 * the groups back.
 */
#include "dialogs/TZvk4FormSetupRewriteAccidentalAttr.h"

#include "ui/TQXRadioGroup.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/TZvk4ModalForm.h"
#include "ui/ZvkDialogControls.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

void SetupRewriteAccidentalAttr_InfoSetToDefault(TrecZvk4RewriteAccidentAttr& AInfo)
{
    AInfo.SetToDefault();
}

namespace
{

// One group per black key: kept, written sharp or written flat.
class TZvk4FormSetupRewriteAccidentalAttr : public TZvk4ModalForm
{
public:
    explicit TZvk4FormSetupRewriteAccidentalAttr(QWidget* AParent) : TZvk4ModalForm(AParent)
    {
        // Each row holds the object name, the caption, the sharp text and the flat text. The items
        // appear as unchanged, sharp, flat, and their index is cast to and from the Data values,
        // so this order is fixed by that type.
        static const char* const cGroups[5][4] = {{"rdg12", "#1 / b2", "#1", "b2"},
                                                  {"rdg23", "#2 / b3", "#2", "b3"},
                                                  {"rdg45", "#4 / b5", "#4", "b5"},
                                                  {"rdg56", "#5 / b6", "#5", "b6"},
                                                  {"rdg67", "#6 / b7", "#6", "b7"}};
        setWindowTitle(QStringLiteral("改写升降记号"));
        auto* main = new QVBoxLayout(this);
        for (int g = 0; g < 5; ++g)
        {
            FGroups[g] = new TQXRadioGroup(
                this, QString::fromLatin1(cGroups[g][0]), QString::fromLatin1(cGroups[g][1]),
                {QStringLiteral("不变"), QString::fromLatin1(cGroups[g][2]), QString::fromLatin1(cGroups[g][3])}, 3,
                QRect());
            main->addWidget(FGroups[g]);
        }
        auto* speed = new QHBoxLayout;
        // AInit is the record's preset method to run on a click. The inner lambda copies it,
        // because the click comes long after this constructor and its locals are gone.
        const auto addSpeed = [&](const QString& AName, const QString& AText,
                                  void (TrecZvk4RewriteAccidentAttr::*AInit)())
        {
            auto* b = new QPushButton(AText, this);
            b->setObjectName(AName);
            connect(b, &QPushButton::clicked, this,
                    [this, AInit]()
                    {
                        // Starts from a fresh record, so nothing of the current choices carries
                        // over into the preset.
                        TrecZvk4RewriteAccidentAttr attr;
                        (attr.*AInit)();
                        SetHMIFromInfo(attr);
                    });
            speed->addWidget(b);
        };
        using T = TrecZvk4RewriteAccidentAttr;
        addSpeed(QStringLiteral("sbtnAllSharp"), QStringLiteral("全升"), &T::InitializeToAllSharp);
        addSpeed(QStringLiteral("sbtnAllFlat"), QStringLiteral("全降"), &T::InitializeToAllFlat);
        addSpeed(QStringLiteral("sbtnAuto"), QStringLiteral("常用"), &T::InitializeToAuto);
        main->addLayout(speed);
        auto* note = new QLabel(QStringLiteral("注：只改写主旋律音符及其和弦音，不改写倚音和临时声部。"), this);
        note->setObjectName(QStringLiteral("lblNote"));
        note->setWordWrap(true);
        main->addWidget(note);
        auto* buttons = MakeOkCancelButtons(this);
        main->addWidget(buttons);
    }

    // Takes the record by value, so UpdateData, which must run before Data is read, changes this
    // copy and not the caller's record.
    void SetHMIFromInfo(TrecZvk4RewriteAccidentAttr AInfo)
    {
        AInfo.UpdateData();
        for (int g = 0; g < 5; ++g)
            FGroups[g]->SetItemIndex(int(AInfo.Data[g]));
    }

    // The choice is always custom.
    void GetInfoFromHMI(TrecZvk4RewriteAccidentAttr& AInfo) const
    {
        AInfo.Mode = ramCustom;
        // A negative index, meaning no item is chosen, becomes 0, the unchanged item.
        for (int g = 0; g < 5; ++g)
            AInfo.Data[g] = TZvk4RewriteAccidentDataItemType(std::max(FGroups[g]->ItemIndex(), 0));
    }

private:
    std::array<TQXRadioGroup*, 5> FGroups{};
};

} // namespace

bool ExecuteSetupRewriteAccidentalAttr(TrecZvk4RewriteAccidentAttr& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TZvk4FormSetupRewriteAccidentalAttr>(AInfo, AParent);
}
