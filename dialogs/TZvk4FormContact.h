#pragma once

#include "ui/TZvk4ModalForm.h"

#include <QString>

#include <array>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// What the contact dialog lists: the home page, the shop, the two videos, and the remark.
struct TrecZvk4FormInfo_Contact
{
    static constexpr int cAddressCount = 4;
    std::array<QString, cAddressCount> Addresses;
    QString Remark;

    // The program's own: the addresses from the web-address settings ("ContactHomePage",
    // "ContactShop", "ContactVideoIntro", "ContactVideoPlay"), the remark from the resources.
    static TrecZvk4FormInfo_Contact Program();
};

// "联系官方": four labelled address boxes, each with "复制网址" (the address selected and copied)
// and "访问网址" (opened in the browser, web addresses only), and the remark.
class TZvk4FormContact : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TZvk4FormContact(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecZvk4FormInfo_Contact& AInfo);
    void GetInfoFromHMI(TrecZvk4FormInfo_Contact&) const {}

    std::array<QLabel*, TrecZvk4FormInfo_Contact::cAddressCount> lblAddresses{};
    std::array<QLineEdit*, TrecZvk4FormInfo_Contact::cAddressCount> edtAddresses{};
    std::array<QPushButton*, TrecZvk4FormInfo_Contact::cAddressCount> btnCopies{};
    std::array<QPushButton*, TrecZvk4FormInfo_Contact::cAddressCount> btnVisits{};
    QPlainTextEdit* memRemark;

private:
    void CopyAddress(int AIndex);
    void VisitAddress(int AIndex);
};

// Shows the contact dialog with the program's addresses and remark. Always true.
bool ExecuteContact(QWidget* AParent = nullptr);
