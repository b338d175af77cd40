package org.castle.engine;

// The renderer's natives as the app's renderer declares them.
public final class GameRenderer {
    public native void nativeInit(int width, int height);
    public native void nativeRender();
    public native void nativeTouchesBegin(int id, float x, float y);
    public native void nativeTouchesMove(int id, float x, float y);
    public native void nativeTouchesEnd(int id, float x, float y);
    public native void nativeTouchesCancel(int id, float x, float y);
    public native boolean nativeKeyDown(int keyCode);
    public native void nativeOnPause();
    public native void nativeOnResume();
}
