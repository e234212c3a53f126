#pragma once
// The reporter's signs of life for the shell that faulted and waits for it: one byte on a
// descriptor the shell gave, now and then every second while the event loop runs. A
// reporter whose event loop stops (or that never starts) is noticed and ended by the shell.
#include <QObject>
#include <QTimer>

class TPulsoRelator : public QObject {
public:
    // fd < 0: nobody waits (the reporter started by hand), nothing is sent.
    explicit TPulsoRelator(int fd, QObject *pai = nullptr);
    ~TPulsoRelator() override;
    void bate();

private:
    int m_fd;
    QTimer m_timer;
};
