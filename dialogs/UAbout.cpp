/*
 * Lays out a fixed-size dialog by absolute coordinates, with its labels, logo, button and link all
 * children of one panel that covers it. The constructor sets just the window's title, size and
 * font; setVisible() runs Build() ahead of the first show, and until then the member pointers stay
 * null. Build() makes the panel first, then the parts that stand on it.
 */
#include "dialogs/UAbout.h"

#include "dialogs/DialogParts.h"

#include "platform/Application.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/Shell.h"
#include "ruler/HomePage.h"

#include <QUrl>

TfrmAbout *frmAbout = nullptr;

namespace {

// Labels size themselves to their text, also after a change of font.
void SetLabelFont(QLabel *label, const QFont &font)
{
    label->setFont(font);
    label->adjustSize();
}

} // namespace

TfrmAbout::TfrmAbout() : TForm(kDialogWindow)
{
    setWindowTitle(QStringLiteral("About"));
    setFixedSize(399, 316);
    setFont(DialogFont());
}

void TfrmAbout::setVisible(bool visible)
{
    // Panel1 doubles as the mark that the contents exist: hiding an unbuilt dialog builds nothing,
    // and a second show does not build twice. Building comes before the base call because Qt
    // leaves children added to a visible parent hidden.
    if (visible && !Panel1)
        Build();
    TForm::setVisible(visible);
}

void TfrmAbout::Build()
{
    Panel1 = new QFrame(this);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(1);
    Panel1->setGeometry(rect());
    // The texts must come before the link, which is placed from Label11's position and width.
    BuildTexts();
    BuildLogoAndButton();
    BuildLink();
}

void TfrmAbout::BuildTexts()
{
    Label1 = MakeLabel(Panel1, QStringLiteral("Lintro Ruler\u2122"), 152, 32);
    QFont titleFont(QStringLiteral("Arial Black"));
    titleFont.setPixelSize(19);
    titleFont.setWeight(QFont::Black);
    SetLabelFont(Label1, titleFont);
    Label2 = MakeLabel(Panel1, QStringLiteral("Version " RULER_SHORT_VERSION), 152, 64);
    QFont versionFont = DialogFont();
    versionFont.setPixelSize(13);
    SetLabelFont(Label2, versionFont);
    Label4 = MakeLabel(Panel1, QStringLiteral("Written by the Lintro ruler team."), 152, 109);
    Label3 = MakeLabel(Panel1,
                       QStringLiteral("\u00A9 2026 Lintro. Free to pass on\nunchanged and free of charge."),
                       152, 144);
    Label9 = MakeLabel(Panel1, QStringLiteral("Lintro is the software arm"), 152, 216);
    Label10 = MakeLabel(Panel1, QStringLiteral("of Lintro Group, Riverton."), 152, 236);
    Label11 = MakeLabel(Panel1, QStringLiteral("For more information, visit :"), 152, 265);
}

void TfrmAbout::BuildLogoAndButton()
{
    Image1 = new QLabel(Panel1);
    Image1->setPixmap(QPixmap::fromImage(LoadXpm(QStringLiteral(":/logos/about.xpm"))));
    Image1->setGeometry(8, 32, 121, 214);

    SpeedButton1 = new QPushButton(QStringLiteral("&OK"), Panel1);
    SpeedButton1->setGeometry(160, 288, 89, 25);
    // Tab and clicks give the button no focus, but its Alt+O mnemonic still presses it.
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    QFont bold = SpeedButton1->font();
    bold.setBold(true);
    SpeedButton1->setFont(bold);
    connect(SpeedButton1, &QPushButton::clicked, this, Guarded([this] { SpeedButton1Click(); }));
}

// The link names the home page by its host, short enough to sit a space right of its caption.
void TfrmAbout::BuildLink()
{
    Label12 = new TLabel(QUrl(kHomePage).host() + u'.', Panel1);
    QPalette linkColour = Label12->palette();
    linkColour.setColor(QPalette::WindowText, ToQColor(0x00FF0000));
    Label12->setPalette(linkColour);
    Label12->setCursor(Qt::PointingHandCursor);
    // With Label11 at 152, 150 pixels wide, and a space of 4, the link starts at 306.
    Label12->move(Label11->x() + Label11->width() + Label11->fontMetrics().horizontalAdvance(u' '), 265);
    Label12->adjustSize();
    Label12->OnClick = [this] { Label12Click(); };
}

void TfrmAbout::SpeedButton1Click()
{
    // Nothing here can be accepted, so even OK ends with the cancel result.
    CloseModal(mrCancel);
}

void TfrmAbout::Label12Click()
{
    OpenWebAddress(kHomePage);
}
