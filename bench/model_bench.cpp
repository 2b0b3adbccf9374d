#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <numeric>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cli/calculator.h"
#include "cli/io.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/run.h"
#include "model/events.h"
#include "model/men.h"
#include "model/notation.h"
#include "model/running.h"
#include "model/women.h"
#include "sheet/equivalence_table.h"
#include "sheet/recalc.h"

namespace {

using namespace strivola;

// One whole equivalence as the sheet does it: parse the typed text, find the
// level, fill all 36 classic rows and one distance with their texts. Like
// the sheet, it keeps the distance's coefficients from one entry to the next.
void BM_WholeEquivalence(benchmark::State& state)
{
    const std::vector<double> metres = {1000};
    const auto coefficients = sheet::DistanceCoefficients(metres);
    const char* texts[] = {"10,50", "9,95", "10,21", "11,02"};
    std::size_t i = 0;
    for (auto _ : state) {
        double v = 0;
        model::ParseTimeRes(texts[i++ & 3], v);
        auto eq = sheet::Recalculate({sheet::Grid::Men, 1, v}, {metres, true, coefficients}, ",");
        benchmark::DoNotOptimize(eq);
    }
}
BENCHMARK(BM_WholeEquivalence);

// The floor under BM_WholeEquivalence: its arithmetic alone, the level, the
// other 35 values and the distance, whose two coefficients are worked out
// beforehand; no parsing and no texts.
void BM_BareEquivalence(benchmark::State& state)
{
    constexpr double kHundreds = 10;  // 1000 m
    const model::SpeedCoefficients ck = model::SpeedCoefficientsOf(kHundreds);
    const double values[] = {10.50, 9.95, 10.21, 11.02};
    std::size_t i = 0;
    for (auto _ : state) {
        const double level = model::MenLevelOf(1, values[i++ & 3]);
        for (int e = 2; e <= model::kMenEvents; ++e)
            benchmark::DoNotOptimize(model::MenResult(e, level));
        const double women = model::MenToWomenLevel(level);
        for (int e = 1; e <= model::kWomenEvents; ++e)
            benchmark::DoNotOptimize(model::WomenResult(e, women));
        benchmark::DoNotOptimize(model::TimeForLevel(kHundreds, ck, level));
    }
}
BENCHMARK(BM_BareEquivalence);

void BM_EquivalenceAsJson(benchmark::State& state)
{
    cli::Question q;
    q.metres = {1000};
    q.metreTexts = {"1000"};
    const cli::Calculator calc(q);
    for (auto _ : state) {
        const auto o = calc.Evaluate("10,50");
        benchmark::DoNotOptimize(cli::AnswerJson(q, *o.answer));
    }
}
BENCHMARK(BM_EquivalenceAsJson);

void BM_JsonOnly(benchmark::State& state)
{
    cli::Question q;
    q.metres = {1000};
    q.metreTexts = {"1000"};
    const auto o = cli::Calculator(q).Evaluate("10,50");
    for (auto _ : state)
        benchmark::DoNotOptimize(cli::AnswerJson(q, *o.answer));
}
BENCHMARK(BM_JsonOnly);

// The 36 values alone, without their texts.
void BM_ModelValues(benchmark::State& state)
{
    double level = 103.0;
    for (auto _ : state) {
        for (int e = 1; e <= 20; ++e)
            benchmark::DoNotOptimize(model::MenResult(e, level));
        const double w = model::MenToWomenLevel(level);
        for (int e = 1; e <= 16; ++e)
            benchmark::DoNotOptimize(model::WomenResult(e, w));
        level = level == 103.0 ? 103.5 : 103.0;
    }
}
BENCHMARK(BM_ModelValues);

void BM_FormatTimeRes(benchmark::State& state)
{
    const double values[] = {9.85, 44.3610, 102.4694, 7744.039};
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(model::FormatTimeRes(values[i++ & 3]));
}
BENCHMARK(BM_FormatTimeRes);

void BM_FormatMarkRes(benchmark::State& state)
{
    const double values[] = {8.519821655, 2.365737529, 96.44452633, 22.30125314};
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(model::FormatMarkRes(values[i++ & 3], ","));
}
BENCHMARK(BM_FormatMarkRes);

void BM_ParseTimeRes(benchmark::State& state)
{
    const char* texts[] = {"9,850", "44,36", "1.42,47", "2:09.04"};
    std::size_t i = 0;
    for (auto _ : state) {
        double v = 0;
        benchmark::DoNotOptimize(model::ParseTimeRes(texts[i++ & 3], v));
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_ParseTimeRes);

void BM_ParseMarkRes(benchmark::State& state)
{
    const char* texts[] = {"8,52", "2,366", "96,44", "1e1"};
    std::size_t i = 0;
    for (auto _ : state) {
        double v = 0;
        benchmark::DoNotOptimize(model::ParseMarkRes(texts[i++ & 3], v, ","));
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_ParseMarkRes);

// Takes what strivola-calc writes and keeps only its size, as a file would
// take it, so that the figure is the batch's or the table's and not a growing buffer's.
class CountingSink final : public cli::ByteSink {
public:
    bool Write(std::string_view bytes) override
    {
        size += bytes.size();
        return true;
    }
    std::string Failure() const override { return {}; }
    std::size_t size = 0;
};

// strivola-calc --batch over 100,000 distinct men's 100 m times from
// 10,00000 to 13,99999 s, as a file of results would hold them, in process
// (make bench times the executable).
void BM_Batch100k(benchmark::State& state)
{
    std::vector<int> hundredThousandths(400000);
    std::iota(hundredThousandths.begin(), hundredThousandths.end(), 1000000);
    std::shuffle(hundredThousandths.begin(), hundredThousandths.end(), std::mt19937(1));
    std::string input;
    for (int i = 0; i < 100000; ++i) {
        char line[16];
        const int v = hundredThousandths[static_cast<std::size_t>(i)];
        input.append(line, static_cast<std::size_t>(std::snprintf(line, sizeof line, "%d,%05d\n",
                                                                  v / 100000, v % 100000)));
    }
    cli::Options options;
    options.batch = true;
    options.format = cli::Format::Json;
    options.question.grid = sheet::Grid::Men;
    options.question.row = 1;
    options.question.metres = {1000};
    options.question.metreTexts = {"1000"};
    for (auto _ : state) {
        std::istringstream in(input);
        cli::StreamSource source(in);
        CountingSink out;
        std::ostringstream err;
        cli::Run(options, source, out, err);
        benchmark::DoNotOptimize(out.size);
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_Batch100k)->Unit(benchmark::kMillisecond)->UseRealTime();

// strivola-calc table over 10,000 rows of all 36 events and one distance:
// the text table, JSON, CSV and TSV (the argument).
void BM_Table10k(benchmark::State& state)
{
    cli::Options options;
    options.mode = cli::Mode::Table;
    options.format = static_cast<cli::Format>(state.range(0));
    options.question.metres = {1000};
    options.question.metreTexts = {"1000"};
    options.range.from = "10,00";  // every row of the range lies inside the model
    options.range.to = "14,9995";
    options.range.step = "0,0005";
    options.columns = sheet::AllTableColumns();
    for (auto _ : state) {
        std::istringstream in;
        cli::StreamSource source(in);
        CountingSink out;
        std::ostringstream err;
        cli::Run(options, source, out, err);
        benchmark::DoNotOptimize(out.size);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Table10k)
    ->ArgName("format")
    ->Arg(static_cast<int>(cli::Format::Text))
    ->Arg(static_cast<int>(cli::Format::Tsv))
    ->Arg(static_cast<int>(cli::Format::Csv))
    ->Arg(static_cast<int>(cli::Format::Json))
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
