#pragma once

#include <string>

/// Base for data assets; nothing in the game derives from it or calls it.
class DataAssetBase {
public:
    virtual ~DataAssetBase() = default;
    virtual void Init(const std::string& /*json*/) {}
    virtual void SaveOnlyEditor() {}
};
