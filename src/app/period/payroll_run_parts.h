#pragma once

// What the payroll run window's source files share: the reading thread's
// hand-over to the grid and how the window counts rows.

#include "app/period/payroll_run_window.h"
#include "core/period/payroll_file.h"

#include <QMutex>
#include <QString>
#include <QThread>

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace nettora {

// The reading thread and what it hands over to the grid.
struct PayrollRunWindow::Reading {
    std::atomic<bool> cancelled { false };
    std::atomic<bool> done { false };
    QMutex mutex;
    std::vector<PayrollRowRead> pending;
    std::vector<std::string> columns;
    bool hasColumns = false;
    std::int64_t position = 0;
    std::int64_t size = 0;
    QString error;
    QThread* thread = nullptr;

    ~Reading()
    {
        cancelled = true;
        if (thread) {
            thread->wait();
            delete thread;
        }
    }
};

// "1 row", "12 345 rows": a count with its noun, grouped as the grid's
// figures are.
QString countOf(long n, const char* one, const char* many);

} // namespace nettora
