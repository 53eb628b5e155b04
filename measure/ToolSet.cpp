/*
 * Routes a press to one measuring tool and gathers the marks and text of them all; the
 * measurements live in the tools, while this code holds only their order.
 */
#include "measure/ToolSet.h"

#include "measure/SpanTool.h"
#include "measure/TwoPointTool.h"

#include <algorithm>

// In the order they are asked whether a press is theirs.
ToolSet::ToolSet(ToolSurface &surface, Unit unit)
{
    tools_.push_back(std::make_unique<TwoPointTool>(surface, unit));
    tools_.push_back(std::make_unique<SpanTool>(surface, unit));
}

void ToolSet::press(QPointF at, int clicks)
{
    const auto taker = std::find_if(tools_.begin(), tools_.end(),
                                    [clicks](const auto &tool) { return tool->takes(clicks); });
    // A press that no tool takes leaves the marks as they were, because the clearing comes after
    // this return.
    if (taker == tools_.end())
        return;
    for (const auto &tool : tools_)
        if (tool != *taker)
            tool->clear();
    (*taker)->press(at);
}

ToolMarks ToolSet::marks() const
{
    ToolMarks marks;
    for (const auto &tool : tools_) {
        const ToolMarks own = tool->marks();
        marks.lines += own.lines;
        marks.labels += own.labels;
    }
    return marks;
}

std::optional<QString> ToolSet::text() const
{
    // The first tool with a text wins, in the order the constructor added them.
    for (const auto &tool : tools_)
        if (std::optional<QString> text = tool->text())
            return text;
    return std::nullopt;
}
