/*
 * Writes one byte to the descriptor on construction and again at each one-second timeout, without
 * blocking, and closes the descriptor on destruction.
 */
#include "pulso.h"

#include <fcntl.h>
#include <unistd.h>

TPulsoRelator::TPulsoRelator(int fd, QObject *pai) : QObject(pai), m_fd(fd)
{
    if (m_fd < 0) return;
    // A shell that no longer reads must never hold the reporter.
    ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) | O_NONBLOCK);
    ::fcntl(m_fd, F_SETFD, FD_CLOEXEC);
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &TPulsoRelator::bate);
    m_timer.start();
    // The timer's first timeout is a second away.
    bate();
}

TPulsoRelator::~TPulsoRelator()
{
    if (m_fd >= 0) ::close(m_fd);
}

void TPulsoRelator::bate()
{
    const char b = 'p';
    const ssize_t n = ::write(m_fd, &b, 1);
    (void)n;
}
