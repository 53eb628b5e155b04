/*
 * Checks the layout of a shown dialog by geometry, with failure messages that name the widget and
 * its rectangle. A caller sets a font size before showing the dialog and then calls
 * expectTextsAndControlsStandClear. That collects the visible controls and passes them to three
 * checks: text clearance, fit within the dialog, and overlap between pairs. Rectangles are first
 * brought into the dialog's coordinates, since controls may sit in different parents.
 */
#include "support/DialogLayoutChecks.h"

#include "core/Fonts.h"
#include "dialogs/ColourSwatch.h"
#include "dialogs/DialogParts.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QLabel>
#include <QList>
#include <QRect>
#include <QTextDocumentFragment>

#include <gtest/gtest.h>

namespace {

// Air a text keeps to any other control, and to the dialog's edge.
constexpr int kClearanceToControls = 2;
constexpr int kClearanceToEdge = 6;

// Containers are left out because they would overlap the controls inside them, and so is the line
// edit within a spin box. A widget counts as visible only once its dialog is shown.
bool isControl(const QWidget *widget)
{
    return widget->isVisible() &&
           (qobject_cast<const QLabel *>(widget) || qobject_cast<const QAbstractButton *>(widget) ||
            qobject_cast<const QAbstractSpinBox *>(widget) || qobject_cast<const ColourSwatch *>(widget));
}

// A rectangle of the widget's own, in the dialog's coordinates.
QRect inDialog(const QWidget *dialog, const QWidget *widget, const QRect &rect)
{
    // Mapping the widget's origin gives the offset: a label at (10, 20) in the dialog moves its
    // own (0, 0) 50 x 15 to (10, 20) 50 x 15.
    return rect.translated(widget->mapTo(dialog, QPoint()));
}

QRect placeInDialog(const QWidget *dialog, const QWidget *widget)
{
    return inDialog(dialog, widget, widget->rect());
}

// Where the label draws its text, as its font measures it, in the dialog's coordinates.
QRect textRect(const QWidget *dialog, const QLabel *label)
{
    // Font metrics would measure the tags of rich text as characters, so they are taken out first.
    const QString text = label->textFormat() == Qt::RichText
                             ? QTextDocumentFragment::fromHtml(label->text()).toPlainText()
                             : label->text();
    // The result may reach beyond the label when the text is too large for it, which is how
    // overflowing text comes to light.
    const QRect drawn =
        label->fontMetrics().boundingRect(label->contentsRect(), static_cast<int>(label->alignment()), text);
    return inDialog(dialog, label, drawn);
}

QString name(const QWidget *widget)
{
    const auto *label = qobject_cast<const QLabel *>(widget);
    const auto *button = qobject_cast<const QAbstractButton *>(widget);
    const QString text = label ? label->text() : button ? button->text() : QString();
    return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(widget->metaObject()->className()), text);
}

std::string describe(const QWidget *widget, const QRect &rect)
{
    return QStringLiteral("%1 at (%2, %3) %4 x %5")
        .arg(name(widget))
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height())
        .toStdString();
}

void expectTextStandsClear(const QWidget *dialog, const QLabel *label, const QList<QWidget *> &controls)
{
    const QRect text = textRect(dialog, label);
    const int edge = kClearanceToEdge;
    // In a dialog of 200 x 100 the text must lie within the 188 x 88 rectangle that starts at (6,
    // 6).
    EXPECT_TRUE(dialog->rect().adjusted(edge, edge, -edge, -edge).contains(text))
        << describe(label, text) << " is within " << edge << " pixels of the dialog's edge, "
        << dialog->width() << " x " << dialog->height();
    const int air = kClearanceToControls;
    for (const QWidget *other : controls) {
        const QRect place = placeInDialog(dialog, other);
        // The label itself is skipped, as its rectangle normally holds its own text. Text ending
        // at pixel 19 passes beside a control that starts at 22, with two free pixels, and fails
        // beside one at 21.
        if (other != label && text.adjusted(-air, -air, air, air).intersects(place))
            ADD_FAILURE() << describe(label, text) << " touches " << describe(other, place);
    }
}

void expectControlFits(const QWidget *dialog, const QWidget *control)
{
    const QRect place = placeInDialog(dialog, control);
    EXPECT_TRUE(dialog->rect().contains(place)) << describe(control, place) << " leaves the dialog";
    // The size hint follows the font, so a control held at a fixed size fails here once the text
    // grows.
    const QSize wanted = control->sizeHint();
    EXPECT_TRUE(control->width() >= wanted.width() && control->height() >= wanted.height())
        << describe(control, place) << " is squeezed below " << wanted.width() << " x " << wanted.height();
}

void expectApart(const QWidget *dialog, const QWidget *one, const QWidget *other)
{
    const QRect onePlace = placeInDialog(dialog, one);
    const QRect otherPlace = placeInDialog(dialog, other);
    // Controls may touch: one covering pixels 0 to 9 does not intersect one that starts at 10.
    EXPECT_FALSE(onePlace.intersects(otherPlace))
        << describe(one, onePlace) << " overlaps " << describe(other, otherPlace);
}

} // namespace

QList<int> dialogFontSizes()
{
    return {interfaceFont().pixelSize(), 16, 24};
}

void setDialogFontSize(QWidget *dialog, int pixelSize)
{
    // Changing a copy of the dialog's font keeps its family and weight; children without a font of
    // their own inherit the new size.
    QFont font = dialog->font();
    font.setPixelSize(pixelSize);
    dialog->setFont(font);
}

void expectTextsAndControlsStandClear(const QWidget *dialog)
{
    QList<QWidget *> controls = dialog->findChildren<QWidget *>();
    controls.removeIf([](const QWidget *widget) { return !isControl(widget); });
    // An empty list would let every check pass without testing anything, for instance on a dialog
    // that was not shown.
    ASSERT_FALSE(controls.isEmpty());
    for (qsizetype i = 0; i < controls.size(); ++i) {
        const auto *label = qobject_cast<const QLabel *>(controls[i]);
        if (label && !label->text().isEmpty())
            expectTextStandsClear(dialog, label, controls);
        expectControlFits(dialog, controls[i]);
        // Overlap is mutual, so each pair is checked once: four controls make six pairs. Text
        // clearance is not mutual and gets the full list.
        for (qsizetype j = i + 1; j < controls.size(); ++j)
            expectApart(dialog, controls[i], controls[j]);
    }
}
