package org.castle.probe;

// An object that a static factory hands to the module, which then calls its instance methods.
public final class Counter {
    private int total;

    private Counter() {}

    public static Object make() {
        return new Counter();
    }

    public static Object none() {
        return null;
    }

    public void add(int amount) {
        total += amount;
    }

    public int total() {
        return total;
    }

    public String label(String prefix) {
        return prefix + total;
    }

    public int fail() {
        throw new IllegalStateException("counter failure");
    }
}
