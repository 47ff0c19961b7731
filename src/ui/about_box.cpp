/*
 * Builds a fixed-size About dialog. A sunken panel holds the product, version, rights and link
 * lines, spread evenly by stretches, and a centred OK button below it accepts the dialog. A click
 * on the link line goes through OpenHomePage to the openUrl callback, which by default hands the
 * address to QDesktopServices. Each time the dialog is shown, it first moves to the centre of its
 * screen's available area.
 */
#include "ui/about_box.h"
#include "ui/text_boundary.h"

#include <QDesktopServices>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace qm_ui {

namespace {

// A text line that reacts to a click of the left mouse button, drawn as a link.
class LinkLine : public QLabel {
public:
    // The label gets an underlined copy of its own font, blue window text and a pointing-hand
    // cursor, so it reads as a link.
    LinkLine(const QString& text, std::function<void()> onClick, QWidget* parent)
        : QLabel(text, parent), onClick_(std::move(onClick))
    {
        QFont underlined = font();
        underlined.setUnderline(true);
        setFont(underlined);
        QPalette palette = this->palette();
        palette.setColor(QPalette::WindowText, Qt::blue);
        setPalette(palette);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // The click fires only if the left button is released with the pointer still inside the
        // label, so pressing and then dragging off the line cancels it. The base handler runs in
        // every case.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            onClick_();
        QLabel::mouseReleaseEvent(event);
    }

private:
    std::function<void()> onClick_;
};

QFont DialogFont()
{
    // The style hint lets Qt fall back to some sans-serif face when no font of this family is
    // installed.
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

} // namespace

AboutBox::AboutBox(QWidget* parent) : QDialog(parent)
{
    openUrl = [](const QUrl& url) { QDesktopServices::openUrl(url); };

    setWindowTitle(QStringLiteral("About"));
    setFont(DialogFont());
    setFixedSize(kWidth, kHeight);

    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setLineWidth(1);

    product_ = new QLabel(QStringLiteral("Quillmark"), panel);
    QFont bold = font();
    bold.setBold(true);
    product_->setFont(bold);
    version_ = new QLabel(QStringLiteral("Version 0.9.0"), panel);
    rights_ = new QLabel(QStringLiteral("Copyright (C) 2026 Quillmark developers"), panel);
    // The lambda captures this. That is sound because the line is a child of the panel, and the
    // panel is a child of the dialog.
    link_ = new LinkLine(FromBytes(kHomePage), [this] { OpenHomePage(); }, panel);
    link_->setToolTip(QStringLiteral("Open the home page in your web browser"));

    // The four lines spread evenly over the panel, top to bottom.
    auto* lines = new QVBoxLayout(panel);
    lines->setContentsMargins(12, 10, 12, 10);
    lines->setSpacing(0);
    for (QLabel* line : {product_, version_, rights_, link_}) {
        lines->addStretch(1);
        lines->addWidget(line);
    }
    lines->addStretch(1);

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    // As the default button, OK is pressed by Enter.
    ok_->setDefault(true);
    ok_->setAutoDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(ok_);
    buttonRow->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(panel, 1);
    layout->addLayout(buttonRow);
}

void AboutBox::OpenHomePage()
{
    // If openUrl has been cleared, a click on the link does nothing.
    if (openUrl)
        openUrl(QUrl(FromBytes(kHomePage)));
}

void AboutBox::showEvent(QShowEvent* event)
{
    // The dialog is recentred on every show, not only the first, before the base class handles the
    // event.
    CentreOnScreen();
    QDialog::showEvent(event);
}

void AboutBox::CentreOnScreen()
{
    // If the widget has no screen yet, the primary screen is used. With no screen at all, the
    // dialog keeps its position.
    const QScreen* target = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!target)
        return;
    const QRect area = target->availableGeometry();
    // For an available area of 1920x1080 at the origin, the centre is (959,539). Subtracting half
    // the fixed 298x213 size, (149,106), gives a top-left of (810,433).
    move(area.center() - QPoint(width() / 2, height() / 2));
}

} // namespace qm_ui
