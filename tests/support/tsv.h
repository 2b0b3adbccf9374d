/*
 * Turns a tab-separated text fixture into rows of string cells for tests to read, skipping blank
 * lines and throwing when the file cannot be opened.
 */
#pragma once

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace strivola::testing {

// Reads a tab-separated golden fixture from tests/data.
inline std::vector<std::vector<std::string>> ReadTsv(const std::string& name)
{
    std::ifstream in(std::string(STRIVOLA_TEST_DATA) + "/" + name);
    if (!in)
        throw std::runtime_error("missing fixture " + name);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty())
            continue;
        std::vector<std::string> cells;
        std::stringstream ss(line);
        std::string cell;
        // Rows may differ in length: "a\t\tb" gives three cells, the middle one empty, but "a\t"
        // gives one.
        while (std::getline(ss, cell, '\t'))
            cells.push_back(cell);
        rows.push_back(cells);
    }
    return rows;
}

}  // namespace strivola::testing
