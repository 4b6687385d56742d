#pragma once

#include <QString>

namespace tarvelin {

/**
 * Where long work shows its progress: the main window's status frame and progress bar, or
 * nothing (tests, the headless command). yield() lets the window system repaint; the
 * caller has already disabled whatever could start a second operation.
 */
class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    /** Shows the status frame with \a caption and the bar at 0 of \a maximum. */
    virtual void begin(const QString& caption, int maximum) = 0;
    virtual void setValue(int value) = 0;
    virtual int value() const = 0;
    virtual void yield() = 0;
    /** Hides the status frame; the bar keeps its value. */
    virtual void end() = 0;
};

/** A sink that shows nothing. */
class NullProgress final : public ProgressSink {
public:
    void begin(const QString&, int maximum) override {
        m_value = 0;
        m_max = maximum;
    }
    void setValue(int value) override { m_value = value; }
    int value() const override { return m_value; }
    void yield() override {}
    void end() override {}

private:
    int m_value = 0;
    int m_max = 0;
};

}  // namespace tarvelin
