#pragma once
// The About dialog: product name, version, rights notice and a link to the
// home page, with an OK button. The main window creates it once and shows it
// modally from Help > About.

#include <QDialog>
#include <QUrl>

#include <functional>

class QLabel;
class QPushButton;

namespace qm_ui {

class AboutBox : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWidth = 298;
    static constexpr int kHeight = 213;
    static constexpr const char* kHomePage = "https://quillmark.org";

    explicit AboutBox(QWidget* parent = nullptr);

    // How a click on the link line opens the home page. It asks the desktop to
    // open the address in the user's browser; tests replace it to record the call.
    std::function<void(const QUrl&)> openUrl;

    QLabel* productLine() const { return product_; }
    QLabel* versionLine() const { return version_; }
    QLabel* rightsLine() const { return rights_; }
    QLabel* linkLine() const { return link_; }
    QPushButton* okButton() const { return ok_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OpenHomePage();
    void CentreOnScreen();

    QLabel* product_ = nullptr;
    QLabel* version_ = nullptr;
    QLabel* rights_ = nullptr;
    QLabel* link_ = nullptr;
    QPushButton* ok_ = nullptr;
};

} // namespace qm_ui
