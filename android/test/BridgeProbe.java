/**
 * Native helpers of the JVM test (libbridge_probe.so, linked against libgame.so): they create
 * and destroy platform-event carriers whose hooks report what reached them as outgoing
 * "userActions" messages with the event code "probe:HOOK".
 */
final class BridgeProbe {
    private BridgeProbe() {}

    /** Points the game's writable folder (and so its key-value store) at {@code path}. */
    static native void useFolder(String path);

    /** A new carrier; returns its bridge group. */
    static native String create();

    static native void destroy(String group);

    /** addFaceBookEvent(action, "", info) on the carrier of {@code group}. */
    static native void socialEvent(String group, int action, String info);

    /** addBuyEvent(item) on the carrier of {@code group}. */
    static native void buy(String group, int item);
}
