#pragma once

// A listener for the results of platform operations. A listener that goes away takes its
// registrations with it, so the bridge never calls a destroyed one.
class PlatformDelegate {
public:
    virtual ~PlatformDelegate();

    // On the main thread, during a frame's hand-over: the event OR-ed with its result
    // (PlatformCode::EventOf / ResultOf split it) and the data the Java side sent, "" for none.
    virtual void EventCallback(int code, const char* data);
};
