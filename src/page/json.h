// The page's answers as JSON text, which the page reads by name: objects of named numbers,
// texts and lists, written in one pass, each value where its name says.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "explain/field.h"

class Json {
public:
    // Values, each at its place: in a list, after the one before; in an object, after key().
    Json& number(std::int64_t value)
    {
        char text[24];
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
        return raw(text);
    }

    Json& text(std::string_view value) { return raw(quoted(value)); }

    Json& boolean(bool value) { return raw(value ? "true" : "false"); }
    Json& null() { return raw("null"); }

    Json& begin_object() { return open('{'); }
    Json& end_object() { return close('}'); }
    Json& begin_list() { return open('['); }
    Json& end_list() { return close(']'); }

    // The name of the next value in the object open.
    Json& key(std::string_view name)
    {
        comma();
        out_ += quoted(name);
        out_ += ':';
        after_key_ = true;
        return *this;
    }

    // A table of named numbers, each its own key and value in the object open.
    template <typename Fields>
    Json& fields(const Fields& table)
    {
        for (const Field& field : table) key(field.name).number(field.value);
        return *this;
    }

    // The same table as an object of its own.
    template <typename Fields>
    Json& object(const Fields& table)
    {
        return begin_object().fields(table).end_object();
    }

    // The text once every object and list is closed.
    const std::string& str() const { return out_; }

private:
    static std::string quoted(std::string_view value)
    {
        std::string out = "\"";
        for (const char c : value) {
            const auto byte = static_cast<unsigned char>(c);
            if (c == '"' || c == '\\') {
                out += '\\';
                out += c;
            } else if (byte < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
                out += escaped;
            } else {
                out += c;
            }
        }
        return out + "\"";
    }

    void comma()
    {
        if (!first_.empty() && !first_.back()) out_ += ',';
        if (!first_.empty()) first_.back() = false;
    }

    Json& raw(std::string_view value)
    {
        if (!after_key_) comma();
        after_key_ = false;
        out_ += value;
        return *this;
    }

    Json& open(char bracket)
    {
        raw(std::string_view(&bracket, 1));
        first_.push_back(true);
        return *this;
    }

    Json& close(char bracket)
    {
        first_.pop_back();
        out_ += bracket;
        return *this;
    }

    std::string out_;
    std::vector<bool> first_;  // for each object or list open, whether nothing is in it yet
    bool after_key_ = false;
};
