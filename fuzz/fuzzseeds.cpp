// Writes the fuzz targets' seed corpus into the folder given on the command line:
// whole 68-byte state records (header, seven doubles, the bypass integer, all
// little-endian) with values at and beyond the edges of 0..1, bypass integers of
// either sign, and inputs that run past one record. Without them the fuzzer's inputs
// grow from nothing and rarely reach a record that reads whole.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

struct Record
{
	double values[7] {0.75, 0.554458, 1.0, 1.0, 0.15, 0.5, 1.0}; // the processor's defaults
	int32_t bypass = 0;
};

void putLittleEndian (Bytes& out, uint64_t bits, int bytes)
{
	for (int i = 0; i < bytes; ++i)
		out.push_back (static_cast<uint8_t> (bits >> (8 * i)));
}

Bytes bytesOf (const Record& record, uint64_t header = 0)
{
	Bytes out;
	putLittleEndian (out, header, 8);
	for (double v : record.values)
	{
		uint64_t bits;
		std::memcpy (&bits, &v, sizeof bits);
		putLittleEndian (out, bits, 8);
	}
	putLittleEndian (out, static_cast<uint32_t> (record.bypass), 4);
	return out;
}

Record allAt (double v)
{
	Record record;
	for (double& field : record.values)
		field = v;
	return record;
}

Record oneAt (int field, double v)
{
	Record record;
	record.values[field] = v;
	return record;
}

Bytes operator+ (Bytes a, const Bytes& b)
{
	a.insert (a.end (), b.begin (), b.end ());
	return a;
}

} // namespace

int main (int argc, char** argv)
{
	if (argc != 2)
		return 2;
	const double inf = std::numeric_limits<double>::infinity ();
	const double nan = std::numeric_limits<double>::quiet_NaN ();

	std::vector<Bytes> seeds;
	seeds.push_back (bytesOf (Record {}));
	for (double v : {0.0, -0.0, 1.0, std::nextafter (0.0, -1.0), std::nextafter (1.0, 2.0), -0.25, 1.5,
	                 DBL_TRUE_MIN, inf, -inf, nan, 1e300, -1e300, DBL_MAX, -DBL_MAX})
		seeds.push_back (bytesOf (allAt (v)));
	for (int field = 0; field < 7; ++field)
		for (double v : {nan, inf, -inf, 1e300})
			seeds.push_back (bytesOf (oneAt (field, v)));
	for (int32_t bypass :
	     {1, 2, 5, -1, std::numeric_limits<int32_t>::min (), std::numeric_limits<int32_t>::max ()})
	{
		Record record;
		record.bypass = bypass;
		seeds.push_back (bytesOf (record));
	}
	// a header of any value is accepted
	seeds.push_back (bytesOf (Record {}, ~uint64_t {0}));

	// past one record: trailing bytes, which stay unread, and two records, which the
	// processor target restores one after the other
	Record bypassed;
	bypassed.bypass = 1;
	seeds.push_back (bytesOf (Record {}) + Bytes (12, 0xff));
	seeds.push_back (bytesOf (allAt (0.0)) + bytesOf (allAt (1.0)));
	seeds.push_back (bytesOf (Record {}) + bytesOf (allAt (nan)));
	seeds.push_back (bytesOf (allAt (inf)) + bytesOf (bypassed) + Bytes (20, 0));
	// one byte short of a record
	Bytes cut = bytesOf (Record {});
	cut.pop_back ();
	seeds.push_back (cut);

	const std::filesystem::path folder = argv[1];
	std::filesystem::create_directories (folder);
	for (size_t i = 0; i < seeds.size (); ++i)
	{
		// the first two bytes are in the ignored header; the targets take them as their options
		seeds[i][0] = static_cast<uint8_t> (i * 41);
		seeds[i][1] = static_cast<uint8_t> (i & 1);
		std::ofstream file (folder / ("seed-" + std::to_string (i)), std::ios::binary);
		file.write (reinterpret_cast<const char*> (seeds[i].data ()),
		            static_cast<std::streamsize> (seeds[i].size ()));
		if (!file)
			return 1;
	}
	return 0;
}
