import com.easyndk.classes.AndroidNDKHelper;
import com.fruit.game.MiniJson;
import com.fruit.game.StandInPlatform;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Comparator;
import java.util.List;
import java.util.Map;
import java.util.stream.Stream;

/**
 * Loads libgame.so into a real JVM and talks to it through the real bridge class: incoming
 * messages go in through AndroidNDKHelper.CPPNativeCallHandler, and what comes back out
 * through AndroidNDKHelper.RecieveCppMessage is checked.
 *
 * <p>Arguments: the path of libgame.so and of the test's probe library.
 */
public final class BridgeJvmTest {
    // Zoë, 名字 and a strawberry beyond the basic plane (a surrogate pair in Java).
    private static final String NAME = "Zo\u00eb \u540d\u5b57 \ud83c\udf53";

    private final List<String> out = new ArrayList<>();
    private int checks;
    private int failures;

    public static void main(String[] args) throws IOException {
        if (args.length != 2) {
            System.err.println("usage: BridgeJvmTest LIBGAME_SO PROBE_SO");
            System.exit(2);
        }
        Path folder = Files.createTempDirectory("fruit-jvm-bridge");
        BridgeJvmTest test = new BridgeJvmTest();
        try {
            AndroidNDKHelper.setReceiver(test.out::add);
            System.load(args[0]);
            System.load(args[1]);
            BridgeProbe.useFolder(folder.toString());
            test.run();
        } finally {
            try (Stream<Path> paths = Files.walk(folder)) {
                paths.sorted(Comparator.reverseOrder()).forEach(p -> p.toFile().delete());
            }
        }
        System.out.println("bridge JVM test: " + test.checks + " checks, " + test.failures + " failed");
        System.exit(test.failures == 0 ? 0 : 1);
    }

    private void check(boolean ok, String what) {
        checks++;
        if (!ok) {
            failures++;
            System.err.println("FAILED: " + what + "\n  messages out: " + out);
        }
    }

    private void send(String json) {
        out.clear();
        AndroidNDKHelper.CPPNativeCallHandler(json);
    }

    private static String reply(String group, String method, String params) {
        return AndroidNDKHelper.envelope(group, method, params);
    }

    /** The parameters of the only message that came out, checked to be a "userActions" one. */
    @SuppressWarnings("unchecked")
    private Map<String, Object> onlyUserAction(String what) {
        check(out.size() == 1, what + ": exactly one message out");
        if (out.size() != 1) return Map.of();
        String text = out.get(0);
        check(text.chars().allMatch(c -> c >= 0x20 && c < 0x7f), what + ": ASCII only: " + text);
        check(!text.contains(" :") && !text.contains(": ") && !text.contains(", "),
                what + ": compact: " + text);
        Map<String, Object> message = (Map<String, Object>) MiniJson.parse(text);
        check("userActions".equals(message.get("calling_method_name")), what + ": method name");
        Object params = message.get("calling_method_params");
        return params instanceof Map ? (Map<String, Object>) params : Map.of();
    }

    private void expectHook(String group, String hook, String info, String what) {
        Map<String, Object> params = onlyUserAction(what);
        check(group.equals(params.get("to_group")), what + ": group " + params);
        check(("probe:" + hook).equals(params.get("eventcode")), what + ": hook " + params);
        check(info.equals(params.getOrDefault("info", "")), what + ": info " + params);
    }

    private void run() {
        String live = BridgeProbe.create();
        check("group_1".equals(live), "the process's first carrier has group_1, got " + live);

        send(reply(live, "BuyCallBack", "{\"buyCallBack\":{\"resultCode\":1,\"sku\":3}}"));
        expectHook(live, "getBuyResult", "3,1", "purchase reply to a live group");

        send(reply(live, "BuyCallBack", "{\"other\":{}}"));
        expectHook(live, "getBuyResult", "-1,-1", "purchase reply without buyCallBack");

        String gone = BridgeProbe.create();
        check("group_2".equals(gone), "second carrier has group_2, got " + gone);
        BridgeProbe.destroy(gone);
        send(reply(gone, "BuyCallBack", "{\"buyCallBack\":{\"resultCode\":1,\"sku\":3}}"));
        check(out.isEmpty(), "reply to a destroyed group is dropped");

        String[] dropped = {
            "{\"to_group\":\"" + live + "\",\"calling_method_name\":",  // malformed
            "not json at all",
            "",
            "{\"calling_method_name\":\"BuyCallBack\",\"calling_method_params\":{}}",
            "{\"to_group\":\"" + live + "\",\"calling_method_params\":{}}",
            "{\"to_group\":1,\"calling_method_name\":\"BuyCallBack\"}",
            reply(live, "buycallback", "{}"),
        };
        for (String text : dropped) {
            send(text);
            check(out.isEmpty(), "dropped without a reply: " + text);
        }
        AndroidNDKHelper.CPPNativeCallHandler(null);
        check(out.isEmpty(), "a null text is dropped");

        BridgeProbe.socialEvent(live, 24, "");
        check(out.isEmpty(), "fb_askLives is not sent while signed out");
        out.clear();
        BridgeProbe.socialEvent(live, 27, "");
        Map<String, Object> state = onlyUserAction("fb_getState while signed out");
        check("fb_getState".equals(state.get("eventcode")), "fb_getState sent: " + state);

        // Raw (unescaped) non-ASCII text from Java reaches the game intact and comes back
        // out as unicode escapes.
        send(reply(live, "FbUserCallBack", "{\"callBack\":{\"mUserId\":\"u1\",\"mUser\":\"" + NAME
                + "\",\"path\":\"me.png\"}}"));
        expectHook(live, "setUserPic", NAME, "user reply with a non-ASCII name");
        check(out.size() == 1 && out.get(0).contains("\\uD83C\\uDF53"),
                "the strawberry leaves as a surrogate-pair escape");

        out.clear();
        BridgeProbe.socialEvent(live, 23, NAME);
        Map<String, Object> heart = onlyUserAction("fb_sendSheart once signed in");
        check(Map.of("to_group", live, "eventcode", "fb_sendSheart", "info", NAME).equals(heart),
                "heart event parameters: " + heart);

        send(reply(live, "FbMsgCallBack", "{\"list\":[{\"action\":\"100\",\"uid\":\"f1\",\"uname\":\""
                + NAME + "\",\"heart\":\"1\",\"rid\":\"r1\"},{\"action\":\"101\",\"uid\":\"f2\","
                + "\"heart\":\"1\",\"rid\":\"r2\"}]}"));
        expectHook(live, "getMsgResult", NAME + "/", "message list reply");

        out.clear();
        BridgeProbe.buy(live, 5);
        Map<String, Object> buy = onlyUserAction("purchase request");
        check(Map.of("to_group", live, "eventcode", "buyGoods", "to_be_called", "BuyCallBack",
                "info", "5").equals(buy), "purchase parameters: " + buy);

        // The phone's stand-in answers as the desktop's does: the purchase succeeds, and the
        // reply waits for the engine thread's next frame.
        String request = out.get(0);
        out.clear();
        new StandInPlatform().onMessage(request);
        check(out.isEmpty(), "the stand-in's reply is not delivered during the send");
        AndroidNDKHelper.deliverQueued();
        expectHook(live, "getBuyResult", "5,1", "the stand-in's purchase reply");
        out.clear();
        AndroidNDKHelper.deliverQueued();
        check(out.isEmpty(), "a delivered reply is delivered once");

        send(reply(live, "FbStatusCallBack", "{\"callBack\":{\"mState\":2}}"));
        expectHook(live, "getFbState", "2", "state reply");
        BridgeProbe.destroy(live);
    }
}
