/*
 * Stands in for the platform's report client in tests: each call but a poll becomes a string
 * appended to one shared list. A test can then compare order, arguments and number of calls by
 * comparing strings.
 */
#pragma once

#include "platform/ReportClient.h"

#include <string>
#include <vector>

// Records every report as one line: kind, then its arguments, separated by '|'.
class RecordingReportClient : public platform::ReportClient {
public:
    std::vector<std::string> calls;

    void view(int gameId, const std::string& key, const std::string& address) override {
        add("view|" + std::to_string(gameId) + "|" + key + "|" + address);
    }
    void play() override { add("play"); }
    void levelCounter(const std::string& name, int level, bool unique) override {
        // The unique flag shows only when set: ("kills", 3, true) gives "counter|kills|3|U", and
        // false gives "counter|kills|3".
        add("counter|" + name + "|" + std::to_string(level) + (unique ? "|U" : ""));
    }
    void levelAverage(const std::string& name, int level, int value, bool unique) override {
        add("average|" + name + "|" + std::to_string(level) + "|" + std::to_string(value) +
            (unique ? "|U" : ""));
    }
    void levelRangedMetric(const std::string& name, int level, int value) override {
        add("ranged|" + name + "|" + std::to_string(level) + "|" + std::to_string(value));
    }
    void customMetric(const std::string& name, const std::string& group) override {
        add("custom|" + name + "|" + group);
    }
    void forceSend() override { add("forceSend"); }
    void pause() override { add("pause"); }
    void unpause() override { add("unpause"); }
    // Counted apart from the list, so the number of polls does not affect comparisons of the
    // recorded calls.
    void poll() override { ++polls; }

    int polls = 0;

private:
    void add(std::string line) { calls.push_back(std::move(line)); }
};
