/*
 * Implements ProgressSink by storing every call so a test can inspect it afterwards. begin appends
 * the caption, keeps the maximum, resets the current value and shows the frame. setValue both
 * updates and logs the value, yield only counts, and end hides the frame and marks it finished.
 */
#pragma once

#include "core/support/ProgressSink.h"

#include <QList>
#include <QStringList>

namespace tarvelin::test {

/** Records what long work shows on the status frame: captions, values and yields. */
class RecordingProgress final : public ProgressSink {
public:
    void begin(const QString& caption, int maximum) override {
        captions.append(caption);
        max = maximum;
        current = 0;
        visible = true;
    }
    void setValue(int value) override {
        current = value;
        values.append(value);
    }
    int value() const override { return current; }
    void yield() override { ++yields; }
    void end() override {
        visible = false;
        ended = true;
    }

    QStringList captions;
    QList<int> values;
    int max = 0;
    int current = 0;
    int yields = 0;
    bool visible = false;
    bool ended = false;
};

}  // namespace tarvelin::test
