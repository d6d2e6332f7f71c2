#pragma once
// The register's and the binders' page windows at scale (program A's
// register window, program B's binder page): a link in front of the register
// services that holds the table builder until the test lets it go, what the
// view handed to the page engine, and what the page's links ask of the view.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QTest>
#include <QTimer>
#include <QVariant>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <vector>

#include "common/uitest.h"
#include "document/registerchain.h"
#include "htmlview/pagescripts.h"
#include "htmlview/ui/tervikview.h"
#include "htmlview/ui/viewservices.h"
#include "htmlview/ui/webengine.h"
#include "htmlview_ui/viewtest.h"
#include "platform/notifier.h"

namespace pagewindowtest {

// Stands in front of the register services while it lives. Asked for a
// table off the interface thread, it waits until Release (at most 60 s),
// reports `report` when it is set, and then asks the services behind it
// (with `holdWhenBuilt`, it asks them first and holds the built table: the
// rows the builder handed on while it wrote them are out, the rest is not).
// Asked on the interface thread it never waits (the test would hang): it
// notes that and builds at once.
class CTableGate : public CChainedRegisterServices {
public:
    CTableGate() { InstallInFront(*this); }
    ~CTableGate() override
    {
        Release();
        RemoveFromFront(*this);
    }

    QString BuildRegisterTable(const CTervikDoc& doc, const RegisterQuery* extractFilter) override
    {
        return Held([&] { return Base().BuildRegisterTable(doc, extractFilter); });
    }
    QString BuildControlList(const CTervikDoc& doc) override
    {
        return Held([&] { return Base().BuildControlList(doc); });
    }
    QString BuildBinderTable(const CTervikDoc& doc) override
    {
        return Held([&] { return Base().BuildBinderTable(doc); });
    }

    void Release()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
    }
    bool IsReleased()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_released;
    }
    int Asked() const { return m_asked; }
    bool AskedOnInterfaceThread() const { return m_onInterfaceThread; }

    QString report;             // set before the table is asked for
    bool holdWhenBuilt = false; // likewise

private:
    QString Held(const std::function<QString()>& build)
    {
        if (!holdWhenBuilt) {
            Hold();
            return build();
        }
        QString table = build();
        Hold();
        return table;
    }

    void Hold()
    {
        if (QThread::currentThread() == QCoreApplication::instance()->thread()) {
            m_onInterfaceThread = true;
            ++m_asked;
            return;
        }
        ++m_asked;
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait_for(lock, std::chrono::seconds(60), [this] { return m_released; });
        lock.unlock();
        if (!report.isEmpty())
            ShowMessage(report, MsgButtons::Ok, MsgIcon::Warning);
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_released = false;
    std::atomic<int> m_asked{0};
    std::atomic<bool> m_onInterfaceThread{false};
};

// What the view handed to the page engine for the page it shows.
inline QByteArray ServedPage(CTervikView& view)
{
    return CTervikSchemeHandler::PublishedBytes(view.page()->url().path());
}

// How many elements of the shown page carry a link (an onclick attribute).
inline int LinkedElements(CTervikView& view)
{
    return viewtest::RunJs(view, QStringLiteral("document.querySelectorAll('[onclick]').length")).toInt();
}

// The onclick attributes in a page text (as many as the page engine makes
// linked elements of it).
inline int LinkAttributes(const QByteArray& page)
{
    return int(page.toLower().count("onclick="));
}

// What the page asks of the view when its linked table cells with these
// indexes are clicked (recorded, not run), e.g. "Direc(1) CardKontr(1,0)".
inline QString ClicksOnCells(CTervikView& view, std::initializer_list<int> cells)
{
    struct Recorder : IViewServices {
        void CardKontr(CTervikView&, int id, int second) override
        {
            calls << QStringLiteral("CardKontr(%1,%2)").arg(id).arg(second);
        }
        void Direc(CTervikView&, int id) override { calls << QStringLiteral("Direc(%1)").arg(id); }
        QStringList calls;
    } recorder;
    IViewServices* previous = SetViewServices(&recorder);
    QStringList indexes;
    for (int i : cells)
        indexes << QString::number(i);
    viewtest::RunJs(view, QStringLiteral("(function() { var linked = document.querySelectorAll("
                                         "'table tr > td[onclick]'); [%1].forEach(function(i) { "
                                         "linked[i].click(); }); return true; })()")
                              .arg(indexes.join(QLatin1Char(','))));
    uitest::WaitUntil([&] { return recorder.calls.size() >= qsizetype(cells.size()); });
    SetViewServices(previous);
    return recorder.calls.join(QLatin1Char(' '));
}

// How many table rows the shown page had when the view saw its first screen
// painted (-1 when it did not wait for that).
inline int FirstScreenRows(CTervikView& view)
{
    QVariant rows;
    bool answered = false;
    view.page()->runJavaScript(QStringLiteral("window.__firstScreenRows === undefined ? -1 : window.__firstScreenRows"),
                               QWebEngineScript::ApplicationWorld, [&](const QVariant& v) {
                                   rows = v;
                                   answered = true;
                               });
    uitest::WaitUntil([&] { return answered; });
    return answered ? rows.toInt() : -1;
}

// A message as shown, and whether it was shown on the interface thread.
struct ShownMessage {
    QString text;
    bool onInterfaceThread = false;
};

// Records every message with the thread it was shown on, while it lives.
class CThreadedMessages {
public:
    CThreadedMessages()
    {
        m_previous = SetMessageHandler([this](const MessageRequest& request) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_shown.push_back({request.text, QThread::currentThread() == QCoreApplication::instance()->thread()});
            return DefaultReply(request.buttons);
        });
    }
    ~CThreadedMessages() { SetMessageHandler(std::move(m_previous)); }
    std::vector<ShownMessage> Shown()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_shown;
    }

private:
    std::mutex m_mutex;
    std::vector<ShownMessage> m_shown;
    MessageHandler m_previous;
};

// ---- measuring (the disabled tests that print figures, no assertions) ---------

// Resident and proportional set sizes in kB of this process and all its
// descendants (the page engine's processes).
struct MemoryFigures {
    qint64 rssKb = 0;
    qint64 pssKb = 0;
};

inline qint64 ProcValueKb(const QByteArray& text, const char* key)
{
    const qsizetype at = text.indexOf(key);
    if (at < 0)
        return 0;
    return text.mid(at + qstrlen(key)).trimmed().split(' ').value(0).toLongLong();
}

inline MemoryFigures ProcessTreeMemory()
{
    // Parents of every process, to find the descendants of this one.
    std::vector<std::pair<qint64, qint64>> parents;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        parents.emplace_back(pid, fields.value(1).toLongLong());
    }
    std::vector<qint64> tree{QCoreApplication::applicationPid()};
    for (size_t i = 0; i < tree.size(); ++i)
        for (const auto& [pid, parent] : parents)
            if (parent == tree[i])
                tree.push_back(pid);
    MemoryFigures figures;
    for (qint64 pid : tree) {
        QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
        if (!rollup.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = rollup.readAll();
        figures.rssKb += ProcValueKb(text, "\nRss:");
        figures.pssKb += ProcValueKb(text, "\nPss:");
    }
    return figures;
}

// Opens a page in the view by `start` (which returns when the window would
// answer again) and prints how long the window did not answer, when the
// first rows were in the page and painted, when the page was loaded and its
// body mirrored, and the peak memory of all the program's processes.
inline void MeasureOpening(CTervikView& view, const char* way, int records, const std::function<void()>& start)
{
    QSignalSpy complete(&view, &CTervikView::documentComplete);
    QSignalSpy mirrored(&view, &CTervikView::bodyMirrorChanged);
    MemoryFigures peak;
    auto sample = [&peak] {
        const MemoryFigures now = ProcessTreeMemory();
        peak.rssKb = std::max(peak.rssKb, now.rssKb);
        peak.pssKb = std::max(peak.pssKb, now.pssKb);
    };
    const MemoryFigures before = ProcessTreeMemory();
    QElapsedTimer timer;
    timer.start();
    // The longest time the event loop did not run a timer of 5 ms.
    qint64 lastTick = 0, longestStall = 0;
    QTimer ticks;
    ticks.setInterval(5);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const qint64 now = timer.elapsed();
        longestStall = std::max(longestStall, now - lastTick);
        lastTick = now;
    });
    ticks.start();
    // TERVIK_MEASURE_CSS: a style sheet adopted by every page the view loads,
    // to measure what a window-only style would change.
    const QString css = qEnvironmentVariable("TERVIK_MEASURE_CSS");
    if (!css.isEmpty()) {
        QWebEngineScript script;
        script.setName(QStringLiteral("measure-css"));
        script.setInjectionPoint(QWebEngineScript::DocumentCreation);
        script.setWorldId(QWebEngineScript::MainWorld);
        script.setSourceCode(QStringLiteral("(function(){var s=new CSSStyleSheet();s.replaceSync(%1);"
                                            "document.adoptedStyleSheets=[s];})();").arg(ScriptString(css)));
        view.page()->scripts().insert(script);
    }
    start();
    const qint64 answered = timer.elapsed();
    // What the page's answers set (they may come after the measuring ended).
    struct Probe {
        QElapsedTimer timer;
        qint64 firstRows = -1, painted = -1;
        bool asked = false, probeSet = false;
    };
    auto probe = std::make_shared<Probe>();
    probe->timer = timer;
    qint64 loaded = -1, mirror = -1;
    // TERVIK_MEASURE_SECONDS: how long to wait for the page at most (300).
    const int limitSeconds = qEnvironmentVariableIntValue("TERVIK_MEASURE_SECONDS");
    const qint64 limitMs = limitSeconds > 0 ? limitSeconds * qint64(1000) : 300000;
    while (timer.elapsed() < limitMs) {
        if (probe->firstRows < 0 && !probe->asked) {
            probe->asked = true;
            view.page()->runJavaScript(QStringLiteral("document.querySelectorAll('td[onclick]').length"), 0,
                                       [probe](const QVariant& v) {
                                           probe->asked = false;
                                           if (v.toInt() >= 100 && probe->firstRows < 0)
                                               probe->firstRows = probe->timer.elapsed();
                                       });
        }
        if (probe->firstRows >= 0 && !probe->probeSet) {
            probe->probeSet = true;
            view.page()->runJavaScript(
                QStringLiteral("window.__painted = 0; requestAnimationFrame(function () { window.__painted = 1; }); 0"));
        }
        if (probe->probeSet && probe->painted < 0 && !probe->asked) {
            probe->asked = true;
            view.page()->runJavaScript(QStringLiteral("window.__painted"), 0, [probe](const QVariant& v) {
                probe->asked = false;
                if (v.toInt() == 1 && probe->painted < 0)
                    probe->painted = probe->timer.elapsed();
            });
        }
        if (loaded < 0 && complete.count() > 0)
            loaded = timer.elapsed();
        if (mirror < 0 && loaded >= 0 && mirrored.count() > 0)
            mirror = timer.elapsed();
        sample();
        if (loaded >= 0 && probe->painted >= 0 && (mirror >= 0 || timer.elapsed() > loaded + 60000))
            break;
        QTest::qWait(20);
    }
    for (int i = 0; i < 10; ++i) {
        sample();
        QTest::qWait(100);
    }
    const MemoryFigures after = ProcessTreeMemory();
    ticks.stop();
    // The engine's own times from the start of the navigation.
    // (-1 for what has not happened yet: a page still loading when the
    // measuring ended.)
    const QString timing = viewtest::RunJs(view, QStringLiteral(
        "(function () { var t = performance.timing; function since(v) { return v > 0 ? v - t.navigationStart : -1; }"
        " return 'response ' + since(t.responseEnd) + ' interactive ' + since(t.domInteractive) + "
        "' contentLoaded ' + since(t.domContentLoadedEventEnd) + ' load ' + since(t.loadEventEnd); })()")).toString();
    std::printf("ENGINE %s\n", qPrintable(timing));
    std::printf("MEASURE way=%s records=%d answered_ms=%lld longest_stall_ms=%lld first_rows_ms=%lld painted_ms=%lld loaded_ms=%lld "
                "mirrored_ms=%lld page_MB=%.1f before_rss_MB=%lld peak_rss_MB=%lld peak_pss_MB=%lld "
                "after_pss_MB=%lld\n",
                way, records, answered, longestStall, probe->firstRows, probe->painted, loaded, mirror,
                ServedPage(view).size() / 1048576.0, before.rssKb / 1024, peak.rssKb / 1024, peak.pssKb / 1024,
                after.pssKb / 1024);
    std::fflush(stdout);
}

} // namespace pagewindowtest
