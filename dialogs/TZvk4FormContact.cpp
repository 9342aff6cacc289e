/*
 * Shows the program's contact addresses and a remark in a modal dialog that reads nothing back.
 * ExecuteContact has Program() collect the texts, and ExecuteModalForm shows them through the
 * form, where SetHMIFromInfo puts them into read-only boxes. One row index ties each address to
 * its label, box and two buttons, so copying and visiting work on the text their own row shows.
 */
#include "dialogs/TZvk4FormContact.h"

#include "dialogs/ZvkAboutTexts.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "io/ZvkWebAddresses.h"
#include "ui/TZvk4HMICommon.h"

#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TrecZvk4FormInfo_Contact TrecZvk4FormInfo_Contact::Program()
{
    // The position of a key decides the row its address lands in, so this order has to match the
    // captions in the constructor: key 1, the shop, fills Addresses[1] and appears beside the
    // second caption.
    static const char* const keys[cAddressCount] = {"ContactHomePage", "ContactShop", "ContactVideoIntro",
                                                    "ContactVideoPlay"};
    TrecZvk4FormInfo_Contact info;
    for (int i = 0; i < cAddressCount; ++i)
        info.Addresses[size_t(i)] = WebAddresses_Get(QString::fromLatin1(keys[i]));
    info.Remark = AboutTexts_Get(QStringLiteral("ContactRemark.txt"));
    return info;
}

TZvk4FormContact::TZvk4FormContact(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setObjectName(QStringLiteral("Zvk4FormContact"));
    setWindowTitle(QStringLiteral("联系官方"));
    auto* layout = new QVBoxLayout(this);
    // The dialog keeps the size its contents ask for and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* grid = new QGridLayout;
    const QString captions[TrecZvk4FormInfo_Contact::cAddressCount] = {
        QStringLiteral("官网："), QStringLiteral("淘宝店："), QStringLiteral("视频 - 简要介绍："),
        QStringLiteral("视频 - 播放功能介绍：")};
    for (int i = 0; i < TrecZvk4FormInfo_Contact::cAddressCount; ++i)
    {
        const size_t k = size_t(i);
        const QString n = QString::number(i + 1);
        lblAddresses[k] = new QLabel(captions[i], this);
        lblAddresses[k]->setObjectName(QStringLiteral("lblAddress") + n);
        edtAddresses[k] = new QLineEdit(this);
        edtAddresses[k]->setObjectName(QStringLiteral("edtAddress") + n);
        edtAddresses[k]->setReadOnly(true);
        edtAddresses[k]->setMinimumWidth(320);
        lblAddresses[k]->setBuddy(edtAddresses[k]);
        btnCopies[k] = new QPushButton(QStringLiteral("复制网址"), this);
        btnCopies[k]->setObjectName(QStringLiteral("btnCopy") + n);
        // Push buttons in a QDialog are auto-default by default, so without this Enter could copy
        // or open an address.
        btnCopies[k]->setAutoDefault(false);
        btnVisits[k] = new QPushButton(QStringLiteral("访问网址"), this);
        btnVisits[k]->setObjectName(QStringLiteral("btnVisit") + n);
        btnVisits[k]->setAutoDefault(false);
        grid->addWidget(lblAddresses[k], i, 0);
        grid->addWidget(edtAddresses[k], i, 1);
        grid->addWidget(btnCopies[k], i, 2);
        grid->addWidget(btnVisits[k], i, 3);
        // The row number is captured by value because the loop variable is gone when the click
        // arrives.
        connect(btnCopies[k], &QPushButton::clicked, this, [this, i] { CopyAddress(i); });
        connect(btnVisits[k], &QPushButton::clicked, this, [this, i] { VisitAddress(i); });
    }
    layout->addLayout(grid);
    memRemark = new QPlainTextEdit(this);
    memRemark->setObjectName(QStringLiteral("memRemark"));
    memRemark->setReadOnly(true);
    memRemark->setFixedHeight(150);
    layout->addWidget(memRemark);
}

void TZvk4FormContact::SetHMIFromInfo(const TrecZvk4FormInfo_Contact& AInfo)
{
    for (size_t k = 0; k < edtAddresses.size(); ++k)
        edtAddresses[k]->setText(AInfo.Addresses[k]);
    memRemark->setPlainText(AInfo.Remark);
}

void TZvk4FormContact::CopyAddress(int AIndex)
{
    QLineEdit* edit = edtAddresses[size_t(AIndex)];
    // The selection shows the user what was taken; the clipboard gets the box's full text whatever
    // is selected.
    edit->setFocus();
    edit->selectAll();
    QGuiApplication::clipboard()->setText(edit->text());
}

void TZvk4FormContact::VisitAddress(int AIndex)
{
    TQXMyUtilsWindows::MyVisitURL(edtAddresses[size_t(AIndex)]->text(), false);
}

bool ExecuteContact(QWidget* AParent)
{
    TrecZvk4FormInfo_Contact info = TrecZvk4FormInfo_Contact::Program();
    // The dialog's result is dropped, since closing it in any way changes nothing.
    ExecuteModalForm<TZvk4FormContact>(info, AParent);
    return true;
}
