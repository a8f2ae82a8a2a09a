#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Norvu::Module::Text {

/// The attributes of one element, name -> value, for records read from XML.
using XmlAttributes = std::map<std::string, std::string, std::less<>>;

/// A record that is read from one element's attributes.
class IXmlReadableData {
public:
    virtual ~IXmlReadableData() = default;
    virtual void Initialize(const XmlAttributes& attributes) = 0;
};

/// Reads documents whose root element is "data"; every child of the root is one entry. Documents
/// with a DOCTYPE, and texts over kMaxXmlBytes, are refused unread; no entity is ever expanded
/// beyond the five predefined ones.
class XmlManager {
public:
    static constexpr size_t kMaxXmlBytes = 4 * 1024 * 1024;

    /// Replaces `table` by a new key -> text table: key the node's name, value its inner text
    /// with tags removed. Logs the text. A failed parse (logged) adds nothing; a duplicate key
    /// (logged) ends the read there, keeping what was read before. True when every entry was read.
    static bool ReadXmlToDicString(std::string_view text, std::map<std::string, std::string, std::less<>>& table);

    /// Replaces `map` by node name -> record made from the node's attributes; false on a failed parse.
    template <class T>
    static bool ReadXmlToDic(std::string_view text, std::map<std::string, T, std::less<>>& map) {
        map.clear();
        std::vector<std::pair<std::string, XmlAttributes>> nodes;
        const bool ok = ReadElements(text, nodes, false);
        for (auto& [name, attributes] : nodes) {
            T record;
            record.Initialize(attributes);
            map.insert_or_assign(std::move(name), std::move(record));
        }
        return ok;
    }

    /// Replaces `list` by one record per child of the root, in order; false on a failed parse.
    template <class T>
    static bool ReadXmlToList(std::string_view text, std::vector<T>& list) {
        list.clear();
        std::vector<std::pair<std::string, XmlAttributes>> nodes;
        const bool ok = ReadElements(text, nodes, false);
        for (auto& node : nodes) {
            T record;
            record.Initialize(node.second);
            list.push_back(std::move(record));
        }
        return ok;
    }

private:
    static bool ReadElements(std::string_view text, std::vector<std::pair<std::string, XmlAttributes>>& out,
                             bool logText);
};

}  // namespace Norvu::Module::Text
