/*
 * Runs a replaceable chooser, by default Qt's own dialog, starting from the stored colour, and
 * either stores the answer or puts Qt's custom colours back as they were.
 */
#include "platform/ColorDialog.h"

#include "platform/QtSettingsFolder.h"

#include <QColorDialog>

#include <array>

namespace {

std::optional<QColor> askQt(QColor initial, QWidget *owner)
{
    QColorDialog dialog(initial, owner);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedColor();
}

ColorChooser &currentChooser()
{
    static ColorChooser chooser = askQt;
    return chooser;
}

using CustomColorList = std::array<QColor, 16>;

// QColorDialog keeps these colours for the whole process, so undoing a cancelled choice takes a
// copy made beforehand; at() throws should Qt ever count more than 16.
CustomColorList customColors()
{
    CustomColorList colors;
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        colors.at(i) = QColorDialog::customColor(i);
    return colors;
}

void restoreCustomColors(const CustomColorList &colors)
{
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        QColorDialog::setCustomColor(i, colors.at(i));
}

} // namespace

bool ColorDialog::choose(QWidget *owner)
{
    // The custom colours are the first of Qt's own settings that the run reads.
    keepQtSettingsOutOfHome();
    const CustomColorList before = customColors();
    const std::optional<QColor> chosen = currentChooser()(color_, owner);
    if (!chosen || !chosen->isValid()) {
        if (customColors() != before)
            restoreCustomColors(before);
        return false;
    }
    // Opaque and eight bits a channel, as Ruler.ini keeps it.
    color_ = QColor(chosen->rgb());
    return true;
}

void setColorChooser(ColorChooser chooser)
{
    // Assigning through the reference swaps the chooser for every later choose call.
    currentChooser() = chooser ? std::move(chooser) : askQt;
}
