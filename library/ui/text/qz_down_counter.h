#pragma once

#include "engine/script/script_handler.h"
#include "ui/text/qz_label.h"

#include <cstdint>
#include <string>

// A label that counts seconds down to zero, once a second on its own schedule, and shows what remains
// through a format text: the first "%d", "%h", "%m" and "%s" stand for days, hours of the day, minutes
// and seconds, each of at least two digits. Every second with time left calls the tick handler with
// {self, tag, totalSecs}; the second after the count has shown 0 calls the end handler with nothing and
// stops the schedule. The format is only searched and replaced, never interpreted further. Main thread.
class QZDownCounter : public QZLabel {
public:
    QZDownCounter();
    ~QZDownCounter() override;

    // Null when init fails.
    static QZDownCounter* create(const std::string& format, const eng::Size& dimensions,
                                 const textStyle& style, int seconds);
    using QZLabel::init;
    // The label with the formatted seconds, one update at once, and then one every second.
    virtual bool init(const std::string& format, const eng::Size& dimensions, const textStyle& style,
                      int seconds);

    virtual const std::string& getFormatString() const { return _format; }
    // Shows at the next update.
    virtual void setFormatString(const std::string& format) { _format = format; }
    virtual std::int64_t getTotalSecond() const { return _totalSeconds; }
    // Then one update at once.
    virtual void setTotalSecond(std::int64_t seconds);

    // Schedules the update every second again, from now.
    void startDownCounter();
    void stopDownCounter();
    // Counts the elapsed seconds, rounded, off the total.
    void updateDownCounterCallback(float elapsed);

    // The format with its first placeholder of each kind replaced; seconds below 0 count as 0.
    static std::string toFormatStringByTime(const std::string& format, std::int64_t seconds);

    void registerTickScriptFunc(eng::ScriptHandler handler) { _tickHandler = std::move(handler); }
    void unregisterTickScriptFunc() { _tickHandler = eng::ScriptHandler(); }
    void registerEndScriptFunc(eng::ScriptHandler handler) { _endHandler = std::move(handler); }
    void unregisterEndScriptFunc() { _endHandler = eng::ScriptHandler(); }

private:
    std::string _format;
    std::int64_t _totalSeconds = 0;
    // Declared so that the end handler goes first.
    eng::ScriptHandler _tickHandler;
    eng::ScriptHandler _endHandler;
};
