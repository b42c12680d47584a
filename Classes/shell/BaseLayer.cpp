#include "shell/BaseLayer.h"

#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Sequence.h"
#include "shell/EffectFiles.h"

engine::RefPtr<engine::Node> BaseLayer::getCcbiNode(std::string_view file) {
    return EffectFiles::load(file, this);
}

void BaseLayer::WaitCallBack(float delay, std::function<void()> callback) {
    runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                       engine::CallFunc::create(std::move(callback))));
}
