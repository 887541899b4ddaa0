#pragma once

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <vector>

// Tagged records assembled by hand, byte by byte: a 16-bit id and a 16-bit length, both
// big-endian, then the payload. Numbers are written out here (not through the writer under
// test) so that a fixture shows the format.
class RecordBytes
{
public:
    RecordBytes& Tag(std::uint16_t id, std::initializer_list<std::uint8_t> payload)
    {
        return Tag(id, std::vector<std::uint8_t>(payload));
    }
    RecordBytes& Tag(std::uint16_t id, const std::vector<std::uint8_t>& payload)
    {
        Put16(id);
        Put16(static_cast<std::uint16_t>(payload.size()));
        bytes.insert(bytes.end(), payload.begin(), payload.end());
        return *this;
    }
    RecordBytes& Int(std::uint16_t id, std::int32_t value) { return Tag(id, Big32(value)); }
    RecordBytes& Bool(std::uint16_t id, bool value) { return Tag(id, {std::uint8_t(value ? 1 : 0)}); }
    // A tagged double: the whole part, then the first seven decimals times 10^7, both with
    // the value's sign.
    RecordBytes& Double(std::uint16_t id, std::int32_t whole, std::int32_t decimals)
    {
        std::vector<std::uint8_t> payload = Big32(whole);
        std::vector<std::uint8_t> fraction = Big32(decimals);
        payload.insert(payload.end(), fraction.begin(), fraction.end());
        return Tag(id, payload);
    }
    RecordBytes& Append(const RecordBytes& other)
    {
        bytes.insert(bytes.end(), other.bytes.begin(), other.bytes.end());
        return *this;
    }

    static std::vector<std::uint8_t> Big32(std::int32_t value)
    {
        const auto v = static_cast<std::uint32_t>(value);
        return {std::uint8_t(v >> 24), std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)};
    }

    std::vector<std::uint8_t> bytes;

private:
    void Put16(std::uint16_t v)
    {
        bytes.push_back(std::uint8_t(v >> 8));
        bytes.push_back(std::uint8_t(v));
    }
};

// A read-only stream over bytes (null for no bytes), closed by the destructor.
class ByteStream
{
public:
    explicit ByteStream(std::vector<std::uint8_t> data) : mData(std::move(data))
    {
        if (!mData.empty()) {
            mFile = fmemopen(mData.data(), mData.size(), "rb");
        }
    }
    ~ByteStream()
    {
        if (mFile) {
            std::fclose(mFile);
        }
    }
    ByteStream(const ByteStream&) = delete;
    ByteStream& operator=(const ByteStream&) = delete;
    std::FILE* Get() const { return mFile; }

private:
    std::vector<std::uint8_t> mData;
    std::FILE* mFile = nullptr;
};

// Collects what is written to a stream.
class WrittenBytes
{
public:
    WrittenBytes() : mFile(std::tmpfile()) {}
    ~WrittenBytes()
    {
        if (mFile) {
            std::fclose(mFile);
        }
    }
    WrittenBytes(const WrittenBytes&) = delete;
    WrittenBytes& operator=(const WrittenBytes&) = delete;
    std::FILE* Get() const { return mFile; }
    std::vector<std::uint8_t> Bytes() const
    {
        std::fflush(mFile);
        const long size = std::ftell(mFile);
        std::vector<std::uint8_t> out(size > 0 ? static_cast<std::size_t>(size) : 0);
        std::rewind(mFile);
        if (!out.empty() && std::fread(out.data(), 1, out.size(), mFile) != out.size()) {
            out.clear();
        }
        return out;
    }

private:
    std::FILE* mFile;
};
