#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

// SIGTERM, SIGHUP and SIGINT (a desktop session ending, `kill`, Ctrl+C in
// the terminal that started the program) end the program the way Exit does,
// so that the session's settings are written. The signal handler only
// writes a byte to a pipe; the event loop reads it and runs the ending.
// A second signal while the program is ending ends it at once.
class TTerminationSignals : public QObject {
    Q_OBJECT
public:
    // Throws std::runtime_error when the signals cannot be caught.
    explicit TTerminationSignals(std::function<void()> endProgram, QObject* parent = nullptr);
    // The signals get their default effect back.
    ~TTerminationSignals() override;

    TTerminationSignals(const TTerminationSignals&) = delete;
    TTerminationSignals& operator=(const TTerminationSignals&) = delete;

private:
    void signalArrived();

    std::function<void()> endProgram_;
    QSocketNotifier* notifier_ = nullptr;
};
