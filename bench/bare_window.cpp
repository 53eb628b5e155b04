// The reference of run-bench.sh: a bare frameless window that fills itself and takes
// the mouse moves over it, with mouse tracking on as the ruler has it.
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace {

class BareWindow : public QWidget
{
public:
    BareWindow() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
    {
        setMouseTracking(true);
        setAutoFillBackground(true);
    }

protected:
    void mouseMoveEvent(QMouseEvent *event) override { event->accept(); }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    BareWindow window;
    window.setGeometry(362, 339, 300, 90);
    window.show();
    return app.exec();
}
