package com.fruit.game;

import com.easyndk.classes.AndroidNDKHelper;

import java.util.Map;
import java.util.logging.Logger;

/**
 * The platform services without ad, store or social accounts, answering as the desktop's
 * stand-in does (app/desktop/DesktopPlatform): a purchase ("buyGoods") succeeds and is answered
 * to its "to_be_called" selector in its "to_group"; there is no social account, so social
 * requests, like ads, rating and more games, are only logged. Replies reach the game at its next
 * frame, on its engine thread (AndroidNDKHelper.deliverOnEngineThread).
 *
 * <p>Plain Java (the log goes to logcat on the phone), so the host's JVM test runs it against
 * the real libgame.so. A real Java side replaces this receiver with one that calls the ad, store
 * and social SDKs and answers through the same envelope.
 */
public final class StandInPlatform implements AndroidNDKHelper.Receiver {
    private static final Logger LOG = Logger.getLogger("FruitPlatform");
    private static final int PURCHASE_SUCCEEDED = 1;
    private static final int UNKNOWN_SKU = -1;
    private static final String DEFAULT_BUY_SELECTOR = "BuyCallBack";

    @Override
    public void onMessage(String json) {
        LOG.info("received " + json);
        Map<?, ?> params;
        try {
            Object message = MiniJson.parse(json);
            if (!(message instanceof Map)) throw new IllegalArgumentException("no object");
            Object value = ((Map<?, ?>) message).get("calling_method_params");
            if (!(value instanceof Map)) return;
            params = (Map<?, ?>) value;
        } catch (IllegalArgumentException e) {
            LOG.severe("outgoing message is no JSON object: " + json);
            return;
        }
        if ("buyGoods".equals(params.get("eventcode"))) answerPurchase(params);
    }

    private static void answerPurchase(Map<?, ?> params) {
        String selector = text(params, "to_be_called");
        String payload = "{\"buyCallBack\":{\"resultCode\":" + PURCHASE_SUCCEEDED + ",\"sku\":"
                + skuOf(text(params, "info")) + "}}";
        String reply = AndroidNDKHelper.envelope(text(params, "to_group"),
                selector.isEmpty() ? DEFAULT_BUY_SELECTOR : selector, payload);
        LOG.info("answering " + reply);
        AndroidNDKHelper.deliverOnEngineThread(reply);
    }

    private static String text(Map<?, ?> params, String key) {
        Object value = params.get(key);
        return value instanceof String ? (String) value : "";
    }

    private static int skuOf(String info) {
        try {
            return Integer.parseInt(info);
        } catch (NumberFormatException e) {
            return UNKNOWN_SKU;
        }
    }
}
