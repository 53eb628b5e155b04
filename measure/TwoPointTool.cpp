#include "measure/TwoPointTool.h"

#include "measure/Measurement.h"

// The first click sets A, the second B, the third A again.
void TwoPointTool::Press(QPointF at)
{
    if (a_ && !b_) {
        b_ = at;
    } else {
        a_ = at;
        b_.reset();
    }
}

void TwoPointTool::Clear()
{
    a_.reset();
    b_.reset();
}

ToolMarks TwoPointTool::Marks() const
{
    if (!a_)
        return {};
    PlacedText label{{}, *Text()};
    label.at = LabelBeside(End().toPoint(), Reach(label).size(), surface_.Room());
    return {{QLineF(*a_, End())}, {label}};
}

// Measured in device pixels, however the desktop is scaled.
std::optional<QString> TwoPointTool::Text() const
{
    if (!a_)
        return std::nullopt;
    return MeasurementText(surface_.DevicePixel(*a_), surface_.DevicePixel(End()), unit_);
}
