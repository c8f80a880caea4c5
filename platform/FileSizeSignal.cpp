/*
 * Installs a do-nothing SIGXFSZ handler, with SA_RESTART, only when the current disposition is the
 * plain default.
 */
#include "FileSizeSignal.h"

#include <csignal>

namespace {

void IgnoreFileSizeSignal(int) {}

} // namespace

void CatchFileSizeSignal()
{
    struct sigaction current {};
    if (::sigaction(SIGXFSZ, nullptr, &current) != 0) return;
    // Any SA_SIGINFO handler, SIG_IGN or other handler is kept.
    if ((current.sa_flags & SA_SIGINFO) != 0 || current.sa_handler != SIG_DFL) return;
    struct sigaction caught {};
    caught.sa_handler = IgnoreFileSizeSignal;
    sigemptyset(&caught.sa_mask);
    caught.sa_flags = SA_RESTART;
    ::sigaction(SIGXFSZ, &caught, nullptr);
}
