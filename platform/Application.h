#pragma once

#include <QApplication>
#include <QString>

#include <functional>
#include <vector>

class TForm;
class TQtStart;

// Appends a full stop to an error message unless it already ends in one or in a
// character at or below it.
QString WithFullStop(const QString &message);

// The application object: the title, the forms it creates and owns, the message loop,
// the error box that shows what any creation, destroy or event handler raises, and the
// end of the run at a termination signal.
class TApplication : public QApplication
{
    Q_OBJECT
public:
    // Made with the arguments `start` gives Qt; puts back the environment `start` changed.
    explicit TApplication(TQtStart &start);
    ~TApplication() override;

    void SetTitle(const QString &title);
    QString Title() const { return applicationName(); }

    // Creates a form hidden, stores it in `ref` before the form's creation handler
    // runs, and keeps it until shutdown. The first form created is the main form.
    template <class T> void CreateForm(T *&ref)
    {
        auto *form = new T();
        ref = form;
        Adopt(form);
    }

    // The first form created, or none yet.
    TForm *MainForm() const { return forms_.empty() ? nullptr : forms_.front(); }

    // Shows the main form, runs the message loop until the main form closes, then
    // destroys the forms in the reverse order of their creation.
    int Run();

    // Destroys the forms, newest first, running each destroy handler.
    void DestroyForms();

    // Runs a handler; an error it raises is shown in the error box and the run goes on.
    // Once a termination signal is ending the run, the error goes to standard error
    // instead and the process ends at once, as nobody may be there to dismiss a box.
    void Guard(const std::function<void()> &handler);

    // Replaces the error box, so tests can see what it would show.
    void SetErrorBox(std::function<void(const QString &)> box) { errorBox_ = std::move(box); }

private:
    void Adopt(TForm *form);
    void ShowError(const QString &message);
    void CloseMainForm();

    std::vector<TForm *> forms_;
    std::function<void(const QString &)> errorBox_;
};

// The process-wide application object, valid while it exists.
extern TApplication *Application;

// Runs a handler that Qt calls (an event, a timer tick, a signal) inside the
// application's guard, so an error it raises never unwinds through Qt.
template <class Handler, class... Args> void CallGuarded(const Handler &handler, Args... args)
{
    if (!handler)
        return;
    if (Application)
        Application->Guard([&] { handler(args...); });
    else
        handler(args...);
}

// Wraps a handler for connecting to a Qt signal: connect(button, &QPushButton::clicked,
// this, Guarded([this] { OkClick(); })).
inline std::function<void()> Guarded(std::function<void()> handler)
{
    return [handler = std::move(handler)] { CallGuarded(handler); };
}

// Runs a handler once the current event has been handled, from the message loop and
// inside the guard; nothing runs if `context` is destroyed first.
void PostGuarded(QObject *context, std::function<void()> handler);

// Sends the settings Qt keeps for itself (the colour dialog's custom colours) to a
// temporary folder made at the first call, so a run leaves no file but Ruler.ini. Call
// before Qt first reads them; the folder is removed at every exit the program sees.
void KeepQtSettingsOutOfHome();
