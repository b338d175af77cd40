package org.castle.probe;

public final class Echo {
    private Echo() {}

    public static String join(int i, boolean z, long j, float f, String text, String nothing) {
        return i + "|" + z + "|" + j + "|" + f + "|" + text + "|" + (nothing == null ? "null" : nothing);
    }

    public static int fail() {
        throw new IllegalStateException("probe failure");
    }
}
