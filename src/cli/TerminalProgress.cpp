/*
 * Builds the progress sink for a command run: a NullProgress that shows nothing, or a terminal
 * sink that writes to standard error and redraws its line in place by starting each write with a
 * carriage return. begin resets the state and draws the caption, setValue redraws only when the
 * whole percent changes, and end closes the line with "done".
 */
#include "cli/TerminalProgress.h"

#include <QString>

#include <cstdio>
#include <functional>

namespace tarvelin {

namespace {

/** Progress for a person at a terminal: one line per caption, redrawn in place. */
class TerminalProgress final : public ProgressSink {
public:
    explicit TerminalProgress(std::function<void(const QString&)> write)
        : m_write(std::move(write)) {}
    void begin(const QString& caption, int maximum) override {
        m_caption = caption;
        m_max = maximum;
        m_value = 0;
        // -1 makes the first show() after begin draw even at 0%.
        m_shownPercent = -1;
        show();
    }
    void setValue(int value) override {
        m_value = value;
        show();
    }
    int value() const override { return m_value; }
    void yield() override {}
    void end() override {
        // The caption is cleared below, so a second end, or one without begin, writes nothing.
        if (!m_caption.isEmpty()) {
            m_write(QStringLiteral("\r%1 done\n").arg(m_caption));
        }
        m_caption.clear();
    }

private:
    void show() {
        // Widened to qint64 so value*100 cannot overflow; value 3 of maximum 7 gives 300/7 = 42.
        const int percent = m_max > 0 ? static_cast<int>(qint64(m_value) * 100 / m_max) : 0;
        if (percent == m_shownPercent) {
            return;
        }
        m_shownPercent = percent;
        m_write(m_max > 0 ? QStringLiteral("\r%1 %2%").arg(m_caption).arg(percent)
                          : QStringLiteral("\r%1").arg(m_caption));
    }

    std::function<void(const QString&)> m_write;
    QString m_caption;
    int m_max = 0;
    int m_value = 0;
    int m_shownPercent = -1;
};

}  // namespace

std::unique_ptr<ProgressSink> commandProgress(bool toTerminal) {
    if (!toTerminal) {
        return std::make_unique<NullProgress>();
    }
    return std::make_unique<TerminalProgress>([](const QString& text) {
        const QByteArray bytes = text.toLocal8Bit();
        // Flushed at once, since the redrawn line carries no newline until end.
        std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
        std::fflush(stderr);
    });
}

}  // namespace tarvelin
