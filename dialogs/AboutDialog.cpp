#include "dialogs/AboutDialog.h"

#include "core/Fonts.h"
#include "core/HomePage.h"
#include "dialogs/DialogParts.h"
#include "platform/Pictures.h"
#include "platform/Shell.h"

#include <QBoxLayout>
#include <QColor>
#include <QFrame>
#include <QKeyEvent>
#include <QUrl>

namespace {

// The dialog's size at its own font; a larger font widens what it must.
constexpr QSize kLeastSize(399, 316);
// Air inside the panel's one-pixel bevel, and between the logo and the texts.
constexpr QMargins kMargins(7, 31, 7, 2);
constexpr int kLogoGap = 23;
// Air above the link's line and above the button, which sits a little in from the texts.
constexpr int kLinkGap = 16;
constexpr int kButtonGap = 10;
constexpr int kButtonIndent = 8;
constexpr QSize kButtonSize(89, 25);

// A text in a font of its own, not the dialog's.
QLabel *labelInFont(const QString &text, const QFont &font)
{
    auto *label = new QLabel(text);
    label->setFont(font);
    return label;
}

} // namespace

AboutDialog::AboutDialog(const QWidget *ruler) : QDialog(nullptr, kDialogWindow), ruler_(ruler)
{
    setWindowTitle(QStringLiteral("About"));
    setFont(interfaceFont());
}

void AboutDialog::showOverRuler()
{
    if (!okButton_)
        build();
    fixSizeToLayout(this, kLeastSize);
    prepareOpening(this, ruler_, placed_);
    exec();
}

QList<QWidget *> AboutDialog::parts() const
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

// The logo on the left; beside it the texts, the link after its caption, and the button.
void AboutDialog::build()
{
    auto *column = new QVBoxLayout;
    column->setSpacing(0);
    addTexts(column);
    addLinkLine(column);
    addButton(column);
    column->addStretch();

    auto *panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(kMargins);
    row->setSpacing(kLogoGap);
    logo_ = new QLabel;
    logo_->setPixmap(QPixmap::fromImage(loadXpm(QStringLiteral(":/logos/about.xpm"))));
    row->addWidget(logo_, 0, Qt::AlignTop);
    row->addLayout(column);

    auto *window = new QVBoxLayout(this);
    window->setContentsMargins(QMargins());
    window->addWidget(panel);
}

// Each text below the air it has at the dialogs' own font.
void AboutDialog::addTexts(QVBoxLayout *column)
{
    QFont titleFont = interfaceFont();
    titleFont.setPixelSize(19);
    titleFont.setWeight(QFont::Black);
    QFont versionFont = interfaceFont();
    versionFont.setPixelSize(13);
    const struct {
        int gap;
        QLabel *label;
    } texts[] = {
        {0, labelInFont(QStringLiteral("Lintro Ruler\u2122"), titleFont)},
        {9, labelInFont(QStringLiteral("Version " RULER_SHORT_VERSION), versionFont)},
        {29, new QLabel(QStringLiteral("Written by the Lintro ruler team."))},
        {22,
         new QLabel(QStringLiteral("\u00A9 2026 Lintro. Free to pass on\nunchanged and free of charge."))},
        {46, new QLabel(QStringLiteral("Lintro is the software arm"))},
        {7, new QLabel(QStringLiteral("of Lintro Group, Riverton."))},
    };
    for (const auto &text : texts) {
        column->addSpacing(text.gap);
        column->addWidget(text.label);
        texts_.append(text.label);
    }
}

// The link names the home page by its host, in plain blue, a space right of its caption;
// only the home page is ever opened from it.
void AboutDialog::addLinkLine(QVBoxLayout *column)
{
    auto *caption = new QLabel(QStringLiteral("For more information, visit :"));
    texts_.append(caption);
    link_ = new QLabel;
    link_->setTextFormat(Qt::RichText);
    link_->setText(QStringLiteral("<a href=\"home\" style=\"color: %1; text-decoration: none\">%2.</a>")
                       .arg(QColor(Qt::blue).name(), QUrl(kHomePage).host()));
    link_->setCursor(Qt::PointingHandCursor);
    connect(link_, &QLabel::linkActivated, this, [] { openWebAddress(kHomePage); });

    auto *line = new QHBoxLayout;
    line->setSpacing(fontMetrics().horizontalAdvance(u' '));
    line->addWidget(caption);
    line->addWidget(link_);
    line->addStretch();
    column->addSpacing(kLinkGap);
    column->addLayout(line);
}

void AboutDialog::addButton(QVBoxLayout *column)
{
    okButton_ = new QPushButton(QStringLiteral("&OK"));
    okButton_->setMinimumSize(kButtonSize);
    okButton_->setFocusPolicy(Qt::NoFocus);
    QFont bold = font();
    bold.setBold(true);
    okButton_->setFont(bold);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::reject);

    auto *line = new QHBoxLayout;
    line->addSpacing(kButtonIndent);
    line->addWidget(okButton_);
    line->addStretch();
    column->addSpacing(kButtonGap);
    column->addLayout(line);
}
