#include "platform/ColorDialog.h"

#include "platform/QtSettingsFolder.h"

#include <QColorDialog>

#include <array>

namespace {

std::optional<QColor> AskQt(QColor initial, QWidget *owner)
{
    QColorDialog dialog(initial, owner);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedColor();
}

ColorChooser &Chooser()
{
    static ColorChooser chooser = AskQt;
    return chooser;
}

using CustomColorList = std::array<QColor, 16>;

CustomColorList CustomColors()
{
    CustomColorList colors;
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        colors.at(i) = QColorDialog::customColor(i);
    return colors;
}

void RestoreCustomColors(const CustomColorList &colors)
{
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        QColorDialog::setCustomColor(i, colors.at(i));
}

} // namespace

bool ColorDialog::Choose(QWidget *owner)
{
    // The custom colours are the first of Qt's own settings that the run reads.
    KeepQtSettingsOutOfHome();
    const CustomColorList before = CustomColors();
    const std::optional<QColor> chosen = Chooser()(color_, owner);
    if (!chosen || !chosen->isValid()) {
        if (CustomColors() != before)
            RestoreCustomColors(before);
        return false;
    }
    // Opaque and eight bits a channel, as Ruler.ini keeps it.
    color_ = QColor(chosen->rgb());
    return true;
}

void SetColorChooser(ColorChooser chooser)
{
    Chooser() = chooser ? std::move(chooser) : AskQt;
}
