#include "SigPathNativeCommandHandler.h"

#include "BlockModel.h"
#include "Log.h"
#include "SigPathModel.h"

SigPathNativeCommandHandler::SigPathNativeCommandHandler (SigPathModel& path, QMAudioEditor* owner)
    : sigPath (path), editor (owner)
{
    registerCommands ({
        { "CountOfFxOnPath", [this] (NativeContext& context) { countOfFxOnPath (context); } },
        { "GetFxOnPath", [this] (NativeContext& context) { getFxOnPath (context); } },
        { "CreateFx", [this] (NativeContext& context) { createFx (context); } },
        { "ExchangeFx", [this] (NativeContext& context) { exchangeFx (context); } },
        { "GetSelectedFx", [this] (NativeContext& context) { getSelectedFx (context); } },
    });
}

void SigPathNativeCommandHandler::countOfFxOnPath (NativeContext& context) { context.result = sigPath.blockCount(); }

void SigPathNativeCommandHandler::getFxOnPath (NativeContext& context)
{
    const int index = context.argument["index"].asInt();
    const int count = sigPath.blockCount();
    BlockModel* block = index >= 0 && index < count ? sigPath.blockAt (index) : nullptr;
    if (block == nullptr)
    {
        log (__FILE__, __LINE__, "[ERROR] GetFxOnPath: out of index, index= %d, count= %d", index, count);
        return;
    }
    writeHandle (*block, context.result);
}

void SigPathNativeCommandHandler::createFx (NativeContext& context)
{
    const std::string typeId = context.argument["id"].asString();
    if (typeId.empty())
        return;
    if (BlockModel* block = sigPath.findBlock (typeId))
        writeHandle (*block, context.result);
}

void SigPathNativeCommandHandler::exchangeFx (NativeContext& context)
{
    const int index1 = context.argument["index1"].asInt();
    const int index2 = context.argument["index2"].asInt();
    const int count = sigPath.blockCount();
    const auto inPath = [count] (int index) { return index >= 0 && index < count; };
    if (! inPath (index1) || ! inPath (index2))
    {
        log (__FILE__, __LINE__, "[ERROR] ExchangeFx: out of index, index1= %d, index2= %d, count= %d", index1, index2,
             count);
        return;
    }
    sigPath.exchangeBlocks (index1, index2);
}

void SigPathNativeCommandHandler::getSelectedFx (NativeContext& context)
{
    Json::Value selected (Json::objectValue);
    selected["id"] = sigPath.getString ("selBlock");
    context.result = selected;
}

void SigPathNativeCommandHandler::writeHandle (BlockModel& block, Json::Value& result)
{
    uint64_t id = 0;
    if (const qm::zunt::IBlock* core = block.getCore())
    {
        const std::lock_guard<std::mutex> guard (idLock);
        auto found = ids.find (core);
        if (found == ids.end())
            found = ids.emplace (core, ++lastId).first;
        id = found->second;
    }
    Json::Value handle (Json::objectValue);
    handle["high"] = Json::Int (int32_t (uint32_t (id >> 32)));
    handle["low"] = Json::Int (int32_t (uint32_t (id & 0xffffffffu)));
    result = handle;
}
