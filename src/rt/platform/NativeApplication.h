// The application object of the app runtime: focus changes
// ("activate"/"deactivate"), the exit sequence ("exiting"), key presses
// that reach the application, and uncaught errors.
//
// Who calls what:
// - the window backend: activate()/deactivate() on focus changes, exit() or
//   requestExitFromSystem() when the window is closed, and key events
//   (rt::KeyboardEvent) dispatched on nativeApplication() with
//   dispatchEvent();
// - the headless backend: deactivate(), the clock moved on, activate() for
//   a run that pretends the device slept (HeadlessBackend::suspend, the
//   executable's --suspend); tests may call simulateSuspend(ms) directly;
// - the start-up code: installCrashLog() once, so errors that escape frame
//   jobs are written to crash.log and announced as "uncaughtError" events on
//   uncaughtErrorEvents().
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "rt/core/Event.h"
#include "rt/core/Reset.h"

namespace rt {

class NativeApplication : public EventDispatcher {
public:
    static std::shared_ptr<NativeApplication> nativeApplication();
    std::string className() const override { return "NativeApplication"; }

    // Kept for the game; a desktop process keeps running when unfocused.
    bool executeInBackground = false;

    // Focus changes. "activate"/"deactivate" are broadcast events: every
    // dispatcher listening for them receives them (this object, the stage,
    // any other). Repeated calls in the same state send nothing.
    void activate();
    void deactivate();
    bool active() const { return active_; }

    // Headless stand-in for the device sleeping: "deactivate", the installed
    // clock moves forward by ms (rt::advanceClock: a ManualClock is
    // advanced, any other clock gets an offset), then "activate". A
    // HeadlessBackend running on that clock continues its frames from the
    // new time (HeadlessBackend::suspend does the same for its own clock).
    void simulateSuspend(int64_t ms);

    // Ends the application: sends "exiting" (so pending settings and saves
    // are written), then calls the exit handler with the code.
    void exit(int code = 0);
    // The system asks to quit (window closed): sends a cancelable
    // "exiting"; unless a listener prevents it, exits with code 0. Returns
    // whether the application is exiting.
    bool requestExitFromSystem();
    // What exit() does after "exiting": the backend's quit. Without a
    // handler the request is only recorded.
    void setExitHandler(std::function<void(int)> handler) { exitHandler_ = std::move(handler); }
    bool exitRequested() const { return exitRequested_; }
    int exitCode() const { return exitCode_; }

    // Back to the state of a fresh start (tests).
    void reset();
    static void resetInstance();
    static inline ResetHook resetHook_{ResetPhase::Runtime, &resetInstance};

private:
    void sendExiting(bool cancelable, bool& prevented);

    bool active_ = true;
    bool exitRequested_ = false;
    bool exiting_ = false;
    int exitCode_ = 0;
    std::function<void(int)> exitHandler_;
};

// An error that escaped every handler. Listeners may call preventDefault();
// the crash log is written either way.
class UncaughtErrorEvent : public Event {
public:
    static constexpr const char* UNCAUGHT_ERROR = "uncaughtError";
    UncaughtErrorEvent() : Event(UNCAUGHT_ERROR, false, true) {}
    std::string className() const override { return "UncaughtErrorEvent"; }
    std::shared_ptr<Event> clone() const override { return std::make_shared<UncaughtErrorEvent>(*this); }

    std::exception_ptr exception;
    // The error's kind ("TypeError", "std::out_of_range", ...) and message.
    std::string errorName;
    std::string message;
    // Where the error was caught on its way out (one frame per line).
    std::string stackTrace;
    // The message as a value, for code that reads event.error.
    Value error;
};

// Where "uncaughtError" events are sent (the app runtime's
// loaderInfo.uncaughtErrorEvents).
EventDispatcher& uncaughtErrorEvents();

// Installs the uncaught-error sink (rt::setUncaughtErrorSink): each error is
// appended with its backtrace to crash.log in the data directory, then an
// UncaughtErrorEvent is dispatched. A listener that throws is itself only
// logged. Errors the game records as handled (rt::recordHandledError) go to
// the same log as one line each: "=== <time> <where> <kind>: <message>".
// uninstallCrashLog() restores the default sinks.
// It also catches the fault signals (SEGV, BUS, FPE, ILL, ABRT): each
// appends "=== <time> signal <name> (...) after <s> s of running; <what the
// game was doing>" and a backtrace to the crash log of the data directory
// as it is at installation, says so in one line on stderr, and ends the
// process by the signal's default action (its exit status stays the
// signal's). uninstallCrashLog() puts the signals' earlier handling back.
void installCrashLog();
void uninstallCrashLog();
// What the game is doing, for a fault signal's entry: one text per topic
// ("screen", "save slot"), shown as "<topic> <text>" in the topics' order;
// an empty text drops the topic. Called on the main thread.
void setCrashContext(const std::string& topic, const std::string& text);
// Path of the crash log in the current data directory.
std::string crashLogPath();

// The current call stack, one frame per line ("#n function at file:line"),
// skipping `skip` innermost frames.
std::string currentStackTrace(int skip = 0);

}  // namespace rt
