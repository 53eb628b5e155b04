#include "measure/TwoPointTool.h"

#include "measure/Measurement.h"

// The first click sets A, the second B, the third A again.
void TwoPointTool::press(QPointF at)
{
    if (a_ && !b_) {
        b_ = at;
    } else {
        a_ = at;
        b_.reset();
    }
}

void TwoPointTool::clear()
{
    a_.reset();
    b_.reset();
}

ToolMarks TwoPointTool::marks() const
{
    if (!a_)
        return {};
    PlacedText label{{}, *text()};
    label.at = labelBeside(end().toPoint(), reachOf(label).size(), surface_.room());
    return {{QLineF(*a_, end())}, {label}};
}

// Measured in device pixels, however the desktop is scaled.
std::optional<QString> TwoPointTool::text() const
{
    if (!a_)
        return std::nullopt;
    return measurementText(surface_.devicePixel(*a_), surface_.devicePixel(end()), unit_);
}
