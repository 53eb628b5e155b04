#include "measure/SpanTool.h"

#include "measure/Measurement.h"
#include "measure/ScreenSource.h"

namespace {

// The span around `at` in `pixels`, read from `area`: its lengths count device pixels.
Span SpanIn(const QImage &pixels, const QRect &area, QPointF at)
{
    const qreal scale = pixels.devicePixelRatio();
    const QRect box = UniformSpan(pixels, PixelAt(pixels, area, at));
    Span span{at.toPoint(), {}, box.size()};
    if (!box.isEmpty())
        span.box = QRectF(QPointF(box.topLeft()) / scale, QSizeF(box.size()) / scale)
                       .toRect()
                       .translated(area.topLeft());
    return span;
}

} // namespace

void SpanTool::Press(QPointF at)
{
    span_.reset();
    // A span ends at its monitor's edges: past them lies another screen.
    const QRect area = surface_.MonitorAt(at.toPoint());
    surface_.ReadScreen(area, [this, area, at](const QImage &pixels) { span_ = SpanIn(pixels, area, at); });
}

ToolMarks SpanTool::Marks() const
{
    if (!span_)
        return {};
    ToolMarks marks{{}, SpanLabels(*span_, unit_, surface_.Room())};
    for (const QLine &line : SpanLines(*span_))
        marks.lines.append(line);
    return marks;
}

std::optional<QString> SpanTool::Text() const
{
    if (!span_ || span_->box.isEmpty())
        return std::nullopt;
    return MeasurementText({}, {span_->length.width(), span_->length.height()}, unit_);
}
