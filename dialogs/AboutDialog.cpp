#include "dialogs/AboutDialog.h"

#include "dialogs/DialogParts.h"
#include "platform/Pictures.h"
#include "platform/Shell.h"
#include "ruler/HomePage.h"
#include "settings/Colour.h"

#include <QFrame>
#include <QKeyEvent>
#include <QUrl>

namespace {

// Labels size themselves to their text, also after a change of font.
void SetLabelFont(QLabel *label, const QFont &font)
{
    label->setFont(font);
    label->adjustSize();
}

} // namespace

AboutDialog::AboutDialog(const QWidget *ruler) : QDialog(nullptr, kDialogWindow), ruler_(ruler)
{
    setWindowTitle(QStringLiteral("About"));
    setFixedSize(399, 316);
    setFont(DialogFont());
}

void AboutDialog::Show()
{
    if (!okButton_)
        Build();
    PrepareOpening(this, ruler_, placed_);
    exec();
}

QList<QWidget *> AboutDialog::Parts() const
{
    if (!okButton_)
        return {};
    return texts_ + QList<QWidget *>{link_, logo_, okButton_};
}

void AboutDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape)
        QDialog::keyPressEvent(event);
}

void AboutDialog::Build()
{
    auto *panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    panel->setGeometry(rect());
    BuildTexts(panel);
    BuildLogoAndButton(panel);
    BuildLink(panel, static_cast<QLabel *>(texts_.back()));
}

void AboutDialog::BuildTexts(QWidget *panel)
{
    QLabel *title = MakeLabel(panel, QStringLiteral("Lintro Ruler\u2122"), 152, 32);
    QFont titleFont(QStringLiteral("Arial Black"));
    titleFont.setPixelSize(19);
    titleFont.setWeight(QFont::Black);
    SetLabelFont(title, titleFont);
    QLabel *version = MakeLabel(panel, QStringLiteral("Version " RULER_SHORT_VERSION), 152, 64);
    QFont versionFont = DialogFont();
    versionFont.setPixelSize(13);
    SetLabelFont(version, versionFont);
    texts_ = {title,
              version,
              MakeLabel(panel, QStringLiteral("Written by the Lintro ruler team."), 152, 109),
              MakeLabel(panel,
                        QStringLiteral("\u00A9 2026 Lintro. Free to pass on\nunchanged and free of charge."),
                        152, 144),
              MakeLabel(panel, QStringLiteral("Lintro is the software arm"), 152, 216),
              MakeLabel(panel, QStringLiteral("of Lintro Group, Riverton."), 152, 236),
              MakeLabel(panel, QStringLiteral("For more information, visit :"), 152, 265)};
}

void AboutDialog::BuildLogoAndButton(QWidget *panel)
{
    logo_ = new QLabel(panel);
    logo_->setPixmap(QPixmap::fromImage(LoadXpm(QStringLiteral(":/logos/about.xpm"))));
    logo_->setGeometry(8, 32, 121, 214);

    okButton_ = new QPushButton(QStringLiteral("&OK"), panel);
    okButton_->setGeometry(160, 288, 89, 25);
    okButton_->setFocusPolicy(Qt::NoFocus);
    QFont bold = okButton_->font();
    bold.setBold(true);
    okButton_->setFont(bold);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::reject);
}

// The link names the home page by its host, short enough to sit a space right of its
// caption, in plain blue; only the home page is ever opened from it.
void AboutDialog::BuildLink(QWidget *panel, const QLabel *caption)
{
    link_ = new QLabel(panel);
    link_->setTextFormat(Qt::RichText);
    link_->setText(QStringLiteral("<a href=\"home\" style=\"color: %1; text-decoration: none\">%2.</a>")
                       .arg(ToQColor(0x00FF0000).name(), QUrl(kHomePage).host()));
    link_->setCursor(Qt::PointingHandCursor);
    link_->move(caption->x() + caption->width() + caption->fontMetrics().horizontalAdvance(u' '), 265);
    link_->adjustSize();
    connect(link_, &QLabel::linkActivated, this, [] { OpenWebAddress(kHomePage); });
}
