// Elementary functions in plain double arithmetic, identical in both builds.
//
// Everything here is IEEE double addition, multiplication, division and square root, which
// SSE2 rounds the same way in both builds (-mfpmath=sse, no contraction into fused
// multiply-adds). Products and sums that must be exact use Dekker's two-product (with
// Veltkamp's split) and Knuth's two-sum. Series coefficients are 1/n!, 1/n or 1/(2n+1)
// rounded to the nearest Double; the tables (256+ bits of 2/pi, the parts of pi/2,
// atan(k/16), 2^(j/64) and the logarithms as two Doubles) were computed with 400-bit or
// 2000-bit arithmetic.
#include "platform/value/elementary.h"

#include <cstdint>
#include <cstring>

#include "platform/value/errors.h"

namespace hxk {
namespace {

// ---- double-double building blocks ----

struct DD {
    double hi;
    double lo;
};

std::uint64_t bitsOf(double x) {
    std::uint64_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

double fromBits(std::uint64_t b) {
    double x;
    std::memcpy(&x, &b, sizeof x);
    return x;
}

bool isFinite(double x) { return ((bitsOf(x) >> 52) & 0x7FF) != 0x7FF; }

double absolute(double x) { return fromBits(bitsOf(x) & ~(std::uint64_t{1} << 63)); }

// 2^k for -1022 <= k <= 1023.
double pow2(int k) { return fromBits(static_cast<std::uint64_t>(k + 1023) << 52); }

// y * 2^k for any k, rounding once (only when the result is subnormal).
double scaleBy(double y, std::int64_t k) {
    while (k > 1023) {
        y *= pow2(1023);
        k -= 1023;
        if (!isFinite(y)) return y;
    }
    while (k < -1022) {
        if (k >= -1022 - 53) {  // last step: one rounding into the subnormal range
            return y * pow2(static_cast<int>(k + 53)) * pow2(-53);
        }
        y *= pow2(-1022);
        k += 1022;
        if (y == 0.0) return y;
    }
    return y * pow2(static_cast<int>(k));
}

// a + b = s + e exactly.
void twoSum(double a, double b, double& s, double& e) {
    s = a + b;
    double bb = s - a;
    e = (a - (s - bb)) + (b - bb);
}

// a + b = s + e exactly, when |a| >= |b|.
void fastTwoSum(double a, double b, double& s, double& e) {
    s = a + b;
    e = b - (s - a);
}

void split(double a, double& hi, double& lo) {
    double c = 134217729.0 * a;  // 2^27 + 1
    hi = c - (c - a);
    lo = a - hi;
}

// a * b = p + e exactly (|a|, |b| below 2^996).
void twoProd(double a, double b, double& p, double& e) {
    p = a * b;
    double ah, al, bh, bl;
    split(a, ah, al);
    split(b, bh, bl);
    e = ((ah * bh - p) + ah * bl + al * bh) + al * bl;
}

DD normalized(double hi, double lo) {
    DD r;
    twoSum(hi, lo, r.hi, r.lo);
    return r;
}

DD mulDD(DD a, DD b) {
    double p, e;
    twoProd(a.hi, b.hi, p, e);
    e += a.hi * b.lo + a.lo * b.hi;
    DD r;
    fastTwoSum(p, e, r.hi, r.lo);
    return r;
}

DD divDD(DD a, DD b) {
    double q = a.hi / b.hi;
    double p, e;
    twoProd(q, b.hi, p, e);
    double rem = (((a.hi - p) - e) + a.lo) - q * b.lo;
    DD r;
    fastTwoSum(q, rem / b.hi, r.hi, r.lo);
    return r;
}

// a / b rounded to a Double, for normalized a and b: one division for the reciprocal, then
// the first quotient's remainder, exact by Dekker's product, corrects it.
double quotient(DD a, DD b) {
    double inv = 1.0 / b.hi;
    double q = a.hi * inv;
    double p, e;
    twoProd(q, b.hi, p, e);
    double rem = (((a.hi - p) - e) + a.lo) - q * b.lo;
    return q + rem * inv;
}

// ---- constants ----

const double kPio2Hi = 0x1.921fb54442d18p+0;   // pi/2 = kPio2Hi + kPio2Lo
const double kPio2Lo = 0x1.1a62633145c07p-54;
const double kPio4 = 0x1.921fb54442d18p-1;
const double kLn2Hi = 0x1.62e42fefa3800p-1;    // 42 bits: k * kLn2Hi is exact for |k| < 2^11
const double kLn2Lo = 0x1.ef35793c76730p-45;

// pi/2 in three parts of 33 bits and the tail after each: n * part is exact for n < 2^20.
const double kPio2Part1 = 0x1.921fb54400000p+0;
const double kPio2Tail1 = 0x1.0b4611a626331p-34;
const double kPio2Part2 = 0x1.0b4611a600000p-34;
const double kPio2Tail2 = 0x1.3198a2e037073p-69;
const double kPio2Part3 = 0x1.3198a2e000000p-69;
const double kPio2Tail3 = 0x1.b839a252049c1p-104;
const double kTwoOverPiD = 0x1.45f306dc9c883p-1;
// Above this the quotient by pi/2 may reach 2^20 and the parts' products stop being exact.
const double kShortReductionLimit = 0x1.8p+20;
// Adding and subtracting 1.5 * 2^52 rounds a Double below 2^51 to the nearest whole number.
const double kRoundingShift = 0x1.8p+52;

// ln 2 / 64 in a head of 36 bits (k * head exact for |k| < 2^17) and a tail.
const double kLn2By64Hi = 0x1.62e42fefa0000p-7;
const double kLn2By64Lo = 0x1.cf79abc9e3b3ap-46;
const double k64ByLn2 = 0x1.71547652b82fep+6;

// 2^(j/64) = hi + lo for j = 0 .. 63.
const DD kExp2Table[64] = {
    {0x1.0000000000000p+0, 0x0.0p+0}, {0x1.02c9a3e778061p+0, -0x1.19083535b085dp-56},
    {0x1.059b0d3158574p+0, 0x1.d73e2a475b465p-55}, {0x1.0874518759bc8p+0, 0x1.186be4bb284ffp-57},
    {0x1.0b5586cf9890fp+0, 0x1.8a62e4adc610bp-54}, {0x1.0e3ec32d3d1a2p+0, 0x1.03a1727c57b53p-59},
    {0x1.11301d0125b51p+0, -0x1.6c51039449b3ap-54}, {0x1.1429aaea92de0p+0, -0x1.32fbf9af1369ep-54},
    {0x1.172b83c7d517bp+0, -0x1.19041b9d78a76p-55}, {0x1.1a35beb6fcb75p+0, 0x1.e5b4c7b4968e4p-55},
    {0x1.1d4873168b9aap+0, 0x1.e016e00a2643cp-54}, {0x1.2063b88628cd6p+0, 0x1.dc775814a8495p-55},
    {0x1.2387a6e756238p+0, 0x1.9b07eb6c70573p-54}, {0x1.26b4565e27cddp+0, 0x1.2bd339940e9d9p-55},
    {0x1.29e9df51fdee1p+0, 0x1.612e8afad1255p-55}, {0x1.2d285a6e4030bp+0, 0x1.0024754db41d5p-54},
    {0x1.306fe0a31b715p+0, 0x1.6f46ad23182e4p-55}, {0x1.33c08b26416ffp+0, 0x1.32721843659a6p-54},
    {0x1.371a7373aa9cbp+0, -0x1.63aeabf42eae2p-54}, {0x1.3a7db34e59ff7p+0, -0x1.5e436d661f5e3p-56},
    {0x1.3dea64c123422p+0, 0x1.ada0911f09ebcp-55}, {0x1.4160a21f72e2ap+0, -0x1.ef3691c309278p-58},
    {0x1.44e086061892dp+0, 0x1.89b7a04ef80d0p-59}, {0x1.486a2b5c13cd0p+0, 0x1.3c1a3b69062f0p-56},
    {0x1.4bfdad5362a27p+0, 0x1.d4397afec42e2p-56}, {0x1.4f9b2769d2ca7p+0, -0x1.4b309d25957e3p-54},
    {0x1.5342b569d4f82p+0, -0x1.07abe1db13cadp-55}, {0x1.56f4736b527dap+0, 0x1.9bb2c011d93adp-54},
    {0x1.5ab07dd485429p+0, 0x1.6324c054647adp-54}, {0x1.5e76f15ad2148p+0, 0x1.ba6f93080e65ep-54},
    {0x1.6247eb03a5585p+0, -0x1.383c17e40b497p-54}, {0x1.6623882552225p+0, -0x1.bb60987591c34p-54},
    {0x1.6a09e667f3bcdp+0, -0x1.bdd3413b26456p-54}, {0x1.6dfb23c651a2fp+0, -0x1.bbe3a683c88abp-57},
    {0x1.71f75e8ec5f74p+0, -0x1.16e4786887a99p-55}, {0x1.75feb564267c9p+0, -0x1.0245957316dd3p-54},
    {0x1.7a11473eb0187p+0, -0x1.41577ee04992fp-55}, {0x1.7e2f336cf4e62p+0, 0x1.05d02ba15797ep-56},
    {0x1.82589994cce13p+0, -0x1.d4c1dd41532d8p-54}, {0x1.868d99b4492edp+0, -0x1.fc6f89bd4f6bap-54},
    {0x1.8ace5422aa0dbp+0, 0x1.6e9f156864b27p-54}, {0x1.8f1ae99157736p+0, 0x1.5cc13a2e3976cp-55},
    {0x1.93737b0cdc5e5p+0, -0x1.75fc781b57ebcp-57}, {0x1.97d829fde4e50p+0, -0x1.d185b7c1b85d1p-54},
    {0x1.9c49182a3f090p+0, 0x1.c7c46b071f2bep-56}, {0x1.a0c667b5de565p+0, -0x1.359495d1cd533p-54},
    {0x1.a5503b23e255dp+0, -0x1.d2f6edb8d41e1p-54}, {0x1.a9e6b5579fdbfp+0, 0x1.0fac90ef7fd31p-54},
    {0x1.ae89f995ad3adp+0, 0x1.7a1cd345dcc81p-54}, {0x1.b33a2b84f15fbp+0, -0x1.2805e3084d708p-57},
    {0x1.b7f76f2fb5e47p+0, -0x1.5584f7e54ac3bp-56}, {0x1.bcc1e904bc1d2p+0, 0x1.23dd07a2d9e84p-55},
    {0x1.c199bdd85529cp+0, 0x1.11065895048ddp-55}, {0x1.c67f12e57d14bp+0, 0x1.2884dff483cadp-54},
    {0x1.cb720dcef9069p+0, 0x1.503cbd1e949dbp-56}, {0x1.d072d4a07897cp+0, -0x1.cbc3743797a9cp-54},
    {0x1.d5818dcfba487p+0, 0x1.2ed02d75b3707p-55}, {0x1.da9e603db3285p+0, 0x1.c2300696db532p-54},
    {0x1.dfc97337b9b5fp+0, -0x1.1a5cd4f184b5cp-54}, {0x1.e502ee78b3ff6p+0, 0x1.39e8980a9cc8fp-55},
    {0x1.ea4afa2a490dap+0, -0x1.e9c23179c2893p-54}, {0x1.efa1bee615a27p+0, 0x1.dc7f486a4b6b0p-54},
    {0x1.f50765b6e4540p+0, 0x1.9d3e12dd8a18bp-54}, {0x1.fa7c1819e90d8p+0, 0x1.74853f3a5931ep-55},
};

// For the mantissas m in [1 + j/128, 1 + (j+1)/128): a multiplier near 1/m of at most 26
// bits (so that m times it is exact in two Doubles; exactly 1 and 1/2 at the two ends,
// where log x is near 0) and -log of it as head + tail; from j = 53 on (m above about
// sqrt 2) the entry holds log(m / 2) instead, so that log x never cancels between k ln 2 and
// log m.
struct LogEntry {
    double invc;
    double logHi;
    double logLo;
};
const int kLogFoldIndex = 53;
const LogEntry kLogTable[128] = {
    {0x1.0000000000000p+0, 0x0.0p+0, 0x0.0p+0},
    {0x1.fa11ca8000000p-1, 0x1.7dc47e1810a7bp-7, -0x1.4d76717a84751p-66},
    {0x1.f6310b0000000p-1, 0x1.3cea3d546a57bp-6, -0x1.425ad7e3e325fp-61},
    {0x1.f25f648000000p-1, 0x1.b9fbfa8af91a0p-6, -0x1.205cd77ad0bb0p-61},
    {0x1.ee9c7f8000000p-1, 0x1.1b0d98da3d980p-5, -0x1.c12e889b6f881p-60},
    {0x1.eae8078000000p-1, 0x1.58a5bdd48e4d7p-5, -0x1.b815c23a3bec7p-59},
    {0x1.e741aa8000000p-1, 0x1.95c82e648e3edp-5, 0x1.77839eba857c8p-61},
    {0x1.e3a9178000000p-1, 0x1.d276baa5b0b53p-5, 0x1.3e78a79094a8fp-62},
    {0x1.e01e020000000p-1, 0x1.075982498e472p-4, -0x1.fb25acff68f9dp-59},
    {0x1.dca01e0000000p-1, 0x1.253f6120a1419p-4, -0x1.8a1259e302f7ap-58},
    {0x1.d92f220000000p-1, 0x1.42edcd9a646f2p-4, -0x1.5f1582feaf49bp-58},
    {0x1.d5cac80000000p-1, 0x1.60658ad3750c4p-4, -0x1.188458ebcc614p-58},
    {0x1.d272ca0000000p-1, 0x1.7da76907b12cfp-4, -0x1.73b7eff915a12p-60},
    {0x1.cf26e60000000p-1, 0x1.9ab42252033afp-4, -0x1.c99e337dce8bep-63},
    {0x1.cbe6d98000000p-1, 0x1.b78c819f0eda2p-4, -0x1.68d0e63cbb7e6p-58},
    {0x1.c8b2658000000p-1, 0x1.d4313f12cb35fp-4, -0x1.dfa44c94ea6b5p-59},
    {0x1.c5894d0000000p-1, 0x1.f0a30c99162a7p-4, -0x1.c58cda35cd289p-58},
    {0x1.c26b538000000p-1, 0x1.06715182a596ep-3, 0x1.1bf323f8ff577p-57},
    {0x1.bf583f0000000p-1, 0x1.147857da742adp-3, -0x1.a737ec22c04f9p-57},
    {0x1.bc4fd68000000p-1, 0x1.2266f0daa5accp-3, -0x1.4a1041a7f2884p-63},
    {0x1.b951e28000000p-1, 0x1.303d727447fd4p-3, -0x1.963ce370eb63ap-58},
    {0x1.b65e2e0000000p-1, 0x1.3dfc2c26cc62bp-3, -0x1.93a8d9e3256b5p-62},
    {0x1.b374848000000p-1, 0x1.4ba3700fa55e6p-3, 0x1.a140dff07a95dp-60},
    {0x1.b094b30000000p-1, 0x1.59338e2582086p-3, 0x1.fd5baae678b0ep-59},
    {0x1.adbe880000000p-1, 0x1.66acd4072ad51p-3, -0x1.d201c9c47fc0fp-59},
    {0x1.aaf1d30000000p-1, 0x1.740f8f30037a5p-3, -0x1.89e4062afe4dbp-58},
    {0x1.a82e650000000p-1, 0x1.815c0a70357ebp-3, -0x1.0d9201aed2039p-60},
    {0x1.a574108000000p-1, 0x1.8e928dba86d41p-3, -0x1.358d851ad5345p-57},
    {0x1.a2c2a88000000p-1, 0x1.9bb362d5dfb83p-3, 0x1.5c6e31effc48cp-57},
    {0x1.a01a018000000p-1, 0x1.a8bed06682f19p-3, 0x1.235c870f5c06bp-58},
    {0x1.9d79f18000000p-1, 0x1.b5b519bafb5a4p-3, 0x1.db37fdc11f5cbp-57},
    {0x1.9ae24e8000000p-1, 0x1.c2968612c18c1p-3, 0x1.5162392cf602ap-58},
    {0x1.9852f10000000p-1, 0x1.cf63541c9c5ddp-3, -0x1.084bf0a1e1580p-58},
    {0x1.95cbb08000000p-1, 0x1.dc1bcb44bec7fp-3, -0x1.e08eb723f4b60p-59},
    {0x1.934c680000000p-1, 0x1.e8c0250aa5a60p-3, -0x1.2e03a39ca7345p-59},
    {0x1.90d4f10000000p-1, 0x1.f550a608b7b37p-3, 0x1.c09f6e1370f6ep-57},
    {0x1.8e65278000000p-1, 0x1.00e6c4d3d501dp-2, 0x1.c77a9748a5d7ep-57},
    {0x1.8bfce80000000p-1, 0x1.071b860cd590dp-2, 0x1.f1707f98133d5p-58},
    {0x1.899c0f8000000p-1, 0x1.0d46b526ab74bp-2, 0x1.593e40d643ddfp-56},
    {0x1.87427c0000000p-1, 0x1.13686fa13a8b1p-2, -0x1.0a675a9140c2cp-58},
    {0x1.84f00c0000000p-1, 0x1.1980d34542370p-2, -0x1.10c2e4dad040fp-56},
    {0x1.82a4a00000000p-1, 0x1.1f8ffa248a2f3p-2, -0x1.49fdf99b6f5b1p-56},
    {0x1.8060180000000p-1, 0x1.2596011df763ap-2, -0x1.deed8ae041291p-59},
    {0x1.7e22550000000p-1, 0x1.2b9303e589d25p-2, -0x1.204b5fd45a77fp-56},
    {0x1.7beb390000000p-1, 0x1.31871cf344185p-2, 0x1.fe0a6789b883cp-57},
    {0x1.79baa68000000p-1, 0x1.377266ccfd85cp-2, -0x1.0ca4535b3b252p-56},
    {0x1.7790810000000p-1, 0x1.3d54faa21f710p-2, -0x1.4a065c6322238p-56},
    {0x1.756cac0000000p-1, 0x1.432ef2f84e814p-2, -0x1.bc98b83e79d6fp-59},
    {0x1.734f0c8000000p-1, 0x1.4900678b009d1p-2, 0x1.f313cb98d2bfap-57},
    {0x1.7137870000000p-1, 0x1.4ec972bc0026ap-2, 0x1.c7782504704c5p-60},
    {0x1.6f26018000000p-1, 0x1.548a2c0bdd263p-2, -0x1.ef19efce84b61p-58},
    {0x1.6d1a628000000p-1, 0x1.5a42aacc4cfe2p-2, -0x1.0274b7e5081d2p-56},
    {0x1.6b14908000000p-1, 0x1.5ff30781793d4p-2, 0x1.b8af1094cac68p-57},
    {0x1.6914738000000p-1, -0x1.602d083c091ecp-2, 0x1.f8ea484f18165p-56},
    {0x1.6719f38000000p-1, -0x1.5a8cae16edfa1p-2, 0x1.7c78af6f7aa79p-56},
    {0x1.6524f88000000p-1, -0x1.54f43236be1a8p-2, -0x1.74a091b004603p-58},
    {0x1.63356b8000000p-1, -0x1.4f637ea2a9810p-2, 0x1.6c5331250a85ap-56},
    {0x1.614b368000000p-1, -0x1.49da7f32cc41fp-2, 0x1.9e74a168d444ap-57},
    {0x1.5f66438000000p-1, -0x1.44591eb839f48p-2, 0x1.145a51d3016bbp-56},
    {0x1.5d867c0000000p-1, -0x1.3edf45841683dp-2, -0x1.61d6805503b2ep-56},
    {0x1.5babcc8000000p-1, -0x1.396ce3aabbf54p-2, 0x1.4092cc61f7b6cp-56},
    {0x1.59d61f0000000p-1, -0x1.3401e0f4ecba1p-2, 0x1.9ceadc58a2760p-57},
    {0x1.5805600000000p-1, -0x1.2e9e2b8e12286p-2, 0x1.e7dae5d9d17bep-58},
    {0x1.56397b8000000p-1, -0x1.2941af3a86b7bp-2, -0x1.82c0cefb2c675p-56},
    {0x1.54725e8000000p-1, -0x1.23ec59ceeba49p-2, 0x1.62428b820f58fp-58},
    {0x1.52aff58000000p-1, -0x1.1e9e16b9899f4p-2, -0x1.9a486e9e70772p-57},
    {0x1.50f22e0000000p-1, -0x1.1956d385bc2fap-2, -0x1.271d68d22dc07p-56},
    {0x1.4f38f60000000p-1, -0x1.14167e6767782p-2, -0x1.a3024d732193fp-56},
    {0x1.4d843c0000000p-1, -0x1.0edd064378081p-2, 0x1.2b5a4f75aeadap-56},
    {0x1.4bd3ee0000000p-1, -0x1.09aa57a26c6d4p-2, 0x1.029e8c9cfbeacp-56},
    {0x1.4a27fb0000000p-1, -0x1.047e614be83b7p-2, -0x1.08669ce850d44p-56},
    {0x1.4880520000000p-1, -0x1.feb22276a07ccp-3, -0x1.a7de006adaa19p-57},
    {0x1.46dce38000000p-1, -0x1.f474b2a2df227p-3, 0x1.81e77bfab9db2p-58},
    {0x1.453d9e0000000p-1, -0x1.ea4448d84aaf3p-3, -0x1.63c6e5e4c4a36p-57},
    {0x1.43a2730000000p-1, -0x1.e020cc1e35ab5p-3, -0x1.6e248dd48547cp-58},
    {0x1.420b528000000p-1, -0x1.d60a189f03514p-3, -0x1.2120f7f9a4cb7p-58},
    {0x1.40782d0000000p-1, -0x1.cc000c31b3c52p-3, -0x1.3b22a84336a9ep-58},
    {0x1.3ee8f40000000p-1, -0x1.c20289a17f9b3p-3, -0x1.6d1aa31edfb45p-57},
    {0x1.3d5d990000000p-1, -0x1.b811725f823d2p-3, 0x1.9a2231ae2db38p-57},
    {0x1.3bd60d8000000p-1, -0x1.ae2ca68072bd4p-3, -0x1.a39953c48a569p-58},
    {0x1.3a52438000000p-1, -0x1.a45407fc6ab05p-3, -0x1.91007dc47dc71p-58},
    {0x1.38d22d0000000p-1, -0x1.9a87777abaa37p-3, 0x1.c7c2035e5be2ep-57},
    {0x1.3755bd0000000p-1, -0x1.90c6dae3cbcd9p-3, 0x1.22fb8c8db1112p-57},
    {0x1.35dce60000000p-1, -0x1.8712139d0e994p-3, -0x1.bd85f35f3d7f5p-57},
    {0x1.34679b0000000p-1, -0x1.7d690516f5acep-3, -0x1.b5507b709412fp-58},
    {0x1.32f5cf0000000p-1, -0x1.73cb9188fd14cp-3, 0x1.f859ffa05d301p-57},
    {0x1.3187758000000p-1, -0x1.6a399d49bd383p-3, -0x1.00232bcfe9bf4p-57},
    {0x1.301c828000000p-1, -0x1.60b30ee109474p-3, -0x1.e6dced893e274p-57},
    {0x1.2eb4ea0000000p-1, -0x1.5737cbb818cddp-3, 0x1.89b28f2355c72p-57},
    {0x1.2d50a00000000p-1, -0x1.4dc7b817bc1c7p-3, -0x1.6d82b87518f61p-57},
    {0x1.2bef990000000p-1, -0x1.4462ba909b3dbp-3, -0x1.5471dcbce6a3ep-57},
    {0x1.2a91c90000000p-1, -0x1.3b08b5317f2a7p-3, -0x1.c5dad9110b8ccp-57},
    {0x1.2937258000000p-1, -0x1.31b99339a4f82p-3, -0x1.b66e9163256dbp-58},
    {0x1.27dfa38000000p-1, -0x1.28753b7b1aba5p-3, 0x1.b024d9fbf1ce6p-57},
    {0x1.268b380000000p-1, -0x1.1f3b93bf25d3fp-3, -0x1.9164f985780d5p-58},
    {0x1.2539d80000000p-1, -0x1.160c80c4b27b0p-3, -0x1.42a900b31295bp-57},
    {0x1.23eb798000000p-1, -0x1.0ce7ed42cc28cp-3, -0x1.f445ffaf89327p-57},
    {0x1.22a0120000000p-1, -0x1.03cdbf7d1ec0cp-3, 0x1.f1d2c8b30d9b8p-61},
    {0x1.2157980000000p-1, -0x1.f57bc799005dbp-4, 0x1.b361575007a38p-58},
    {0x1.2012010000000p-1, -0x1.e3707d1b0487ap-4, 0x1.4eb313a317a67p-58},
    {0x1.1ecf440000000p-1, -0x1.d1797ba21935fp-4, -0x1.46d7c186c013ap-58},
    {0x1.1d8f568000000p-1, -0x1.bf968825fca11p-4, 0x1.fb04fb7286cb9p-58},
    {0x1.1c52300000000p-1, -0x1.adc78265aea86p-4, -0x1.6fb1ee5d321f4p-59},
    {0x1.1b17c68000000p-1, -0x1.9c0c32e0d2548p-4, -0x1.f8cbe3ccc2732p-59},
    {0x1.19e0118000000p-1, -0x1.8a6475f51dc27p-4, -0x1.359e6ef219f89p-58},
    {0x1.18ab080000000p-1, -0x1.78d01f23d82cep-4, -0x1.1794b0e70c647p-59},
    {0x1.1778a18000000p-1, -0x1.674f078f65a79p-4, -0x1.5449d2d6b69e6p-60},
    {0x1.1648d50000000p-1, -0x1.55e0ff68e0383p-4, -0x1.158629d3b668fp-58},
    {0x1.151b9a0000000p-1, -0x1.4485dc8dbdfa6p-4, -0x1.e9a3457d2d1b8p-58},
    {0x1.13f0e90000000p-1, -0x1.333d821983f48p-4, -0x1.a557f019c701ep-61},
    {0x1.12c8b88000000p-1, -0x1.2207b3fb8549cp-4, 0x1.04bef57327401p-60},
    {0x1.11a3018000000p-1, -0x1.10e459b0ae82fp-4, -0x1.923ed6df7707ap-58},
    {0x1.107fbc0000000p-1, -0x1.ffa694dab92fdp-5, -0x1.13070c1be888fp-62},
    {0x1.0f5edf8000000p-1, -0x1.dda8a8ae7ee48p-5, 0x1.47a6d4a3360b6p-60},
    {0x1.0e40658000000p-1, -0x1.bbcec47e8f41bp-5, 0x1.515860c7f43a0p-59},
    {0x1.0d24458000000p-1, -0x1.9a187ebf3de79p-5, 0x1.0cb625f5a3b01p-59},
    {0x1.0c0a788000000p-1, -0x1.7885986b577b9p-5, 0x1.d6507601dab88p-59},
    {0x1.0af2f70000000p-1, -0x1.5715c0903ceebp-5, 0x1.f7fe2538dec2dp-59},
    {0x1.09ddba8000000p-1, -0x1.35c8c23213069p-5, -0x1.82b7cfb02a1c5p-59},
    {0x1.08cabb0000000p-1, -0x1.149e379005a82p-5, 0x1.0dd21183030b0p-59},
    {0x1.07b9f28000000p-1, -0x1.e72bebd13ce4cp-6, 0x1.cd9777f1f8729p-61},
    {0x1.06ab5a0000000p-1, -0x1.a55f624c5c427p-6, -0x1.f306a56bda5b1p-60},
    {0x1.059eea0000000p-1, -0x1.63d615c690bd6p-6, 0x1.a0ed4d3ca1f1fp-60},
    {0x1.04949d0000000p-1, -0x1.228fc15ea2e0ap-6, -0x1.ce84befbe7d26p-61},
    {0x1.038c6b8000000p-1, -0x1.c3173c2c75f05p-7, -0x1.bf6208d3b14cap-61},
    {0x1.0286500000000p-1, -0x1.4192bb96832bfp-7, 0x1.c55162cf66d18p-61},
    {0x1.0182438000000p-1, -0x1.81213c0586b3ep-8, 0x1.39d685d275619p-62},
    {0x1.0000000000000p-1, 0x0.0p+0, 0x0.0p+0},
};

// 2/pi in 32-bit words, most significant first: 2/pi = sum of kTwoOverPi[i] * 2^(-32(i+1)).
const std::uint32_t kTwoOverPi[40] = {
    0xA2F9836E, 0x4E441529, 0xFC2757D1, 0xF534DDC0, 0xDB629599, 0x3C439041, 0xFE5163AB,
    0xDEBBC561, 0xB7246E3A, 0x424DD2E0, 0x06492EEA, 0x09D1921C, 0xFE1DEB1C, 0xB129A73E,
    0xE88235F5, 0x2EBB4484, 0xE99C7026, 0xB45F7E41, 0x3991D639, 0x835339F4, 0x9C845F8B,
    0xBDF9283B, 0x1FF897FF, 0xDE05980F, 0xEF2F118B, 0x5A0A6D1F, 0x6D367ECF, 0x27CB09B7,
    0x4F463F66, 0x9E5FEA2D, 0x7527BAC7, 0xEBE5F17B, 0x3D0739F7, 0x8A5292EA, 0x6BFB5FB1,
    0x1F8D5D08, 0x56033046, 0xFC7B6BAB, 0xF0CFBC20, 0x9AF4361D,
};

// atan(k/16) = hi + lo for k = 4 .. 40.
const DD kAtanTable[37] = {
    {0x1.f5b75f92c80ddp-3, 0x1.8ab6e3cf7afbdp-57},  {0x1.362773707ebccp-2, -0x1.963a544b672d8p-57},
    {0x1.6f61941e4def1p-2, -0x1.c63aae6f6e918p-56}, {0x1.a64eec3cc23fdp-2, -0x1.24dec1b50b7ffp-56},
    {0x1.dac670561bb4fp-2, 0x1.a2b7f222f65e2p-56},  {0x1.0657e94db30d0p-1, -0x1.d5b495f6349e6p-56},
    {0x1.1e00babdefeb4p-1, -0x1.928df287a668fp-58}, {0x1.345f01cce37bbp-1, 0x1.1021137c71102p-55},
    {0x1.4978fa3269ee1p-1, 0x1.2419a87f2a458p-56},  {0x1.5d58987169b18p-1, 0x1.0028e4bc5e7cap-57},
    {0x1.700a7c5784634p-1, -0x1.8c34d25aadef6p-56}, {0x1.819d0b7158a4dp-1, -0x1.bf76229d3b917p-56},
    {0x1.921fb54442d18p-1, 0x1.1a62633145c07p-55},  {0x1.a1a25f2c82506p-1, -0x1.8b4c3611182fcp-57},
    {0x1.b034f38649c88p-1, -0x1.be88d6936f833p-55}, {0x1.bde70ed439fe7p-1, -0x1.a2b56372c05efp-56},
    {0x1.cac7c57846f9ep-1, 0x1.0dae13ad18a6bp-55},  {0x1.d6e57cf4f0acap-1, -0x1.763b9456ae66ep-55},
    {0x1.e24dd44c855d1p-1, 0x1.f7ac612ab33d8p-55},  {0x1.ed0d97c9041c9p-1, -0x1.2629e3b5da490p-58},
    {0x1.f730bd281f69bp-1, 0x1.007887af0cbbdp-56},  {0x1.006132e34d617p+0, 0x1.b343dfa868d93p-54},
    {0x1.04e67277a01d7p+0, 0x1.7115496c13eb6p-57},  {0x1.092ce471853ccp+0, 0x1.269f9b3e200c2p-55},
    {0x1.0d38f2c5ba09fp+0, -0x1.bd0dc231bfd70p-54}, {0x1.110eb007f39f7p+0, -0x1.12b2ff85e5500p-54},
    {0x1.14b1dd5f90ce1p+0, -0x1.212d570a63fa2p-56}, {0x1.1825f074030d9p+0, -0x1.9523f0af0d3b5p-58},
    {0x1.1b6e192ebbe44p+0, 0x1.b1b466a88828ep-54},  {0x1.1e8d473c5d5cap+0, 0x1.40b5b2505c143p-54},
    {0x1.21862f3fade36p+0, 0x1.4887628d68748p-54},  {0x1.245b4faf23111p+0, -0x1.bcadba0fe318bp-54},
    {0x1.270ef55a53a25p+0, -0x1.a66b1af5f84fbp-54}, {0x1.29a33f97bdbeap+0, 0x1.20768f82d028dp-54},
    {0x1.2c1a241d66dc3p+0, 0x1.82b2d58b6a8e9p-54},  {0x1.2e75728833a54p+0, 0x1.16e3ef7326bdap-56},
    {0x1.30b6d796a4da8p+0, 0x1.6254cb03bb199p-54},
};

void requireFinite(double x) {
    if (!isFinite(x)) raise(kErrInvalidCall);
}

// ---- reduction modulo pi/2 ----

struct Reduced {
    int quadrant;  // x = (4n + quadrant) pi/2 + r
    DD r;          // |r| <= pi/4 (a hair more at the rounding boundary)
};

// 64 bits of the big number p (little-endian 32-bit limbs) from bit position q upward.
std::uint64_t bitsAt(const std::uint32_t* p, int limbs, int q) {
    std::uint64_t v = 0;
    for (int i = 63; i >= 0; --i) {
        int pos = q + i;
        int limb = pos >> 5;
        std::uint64_t bit = (pos >= 0 && limb < limbs) ? (p[limb] >> (pos & 31)) & 1u : 0u;
        v = (v << 1) | bit;
    }
    return v;
}

int leadingZeros(std::uint64_t v) {
    int n = 0;
    while (n < 64 && !(v & (std::uint64_t{1} << (63 - n)))) ++n;
    return n;
}

int biasedExponent(double x) { return static_cast<int>((bitsOf(x) >> 52) & 0x7FF); }

// x - n pi/2 for |x| below kShortReductionLimit (Cody and Waite): n pi/2 is taken away one
// 33-bit part of pi/2 at a time, each product exact; the next part is needed only when the
// remainder has lost more than 16 (then 49) bits to cancellation, so that the tail left
// over is always small against the remainder.
[[gnu::always_inline]] inline Reduced reduceShort(double x) {
    double fn = (x * kTwoOverPiD + kRoundingShift) - kRoundingShift;
    int n = static_cast<int>(fn);
    double r = x - fn * kPio2Part1;  // exact
    double w = fn * kPio2Tail1;
    double y = r - w;
    int top = biasedExponent(x);
    if (top - biasedExponent(y) > 16) {
        double t = r;
        w = fn * kPio2Part2;
        r = t - w;
        w = fn * kPio2Tail2 - ((t - r) - w);
        y = r - w;
        if (top - biasedExponent(y) > 49) {
            t = r;
            w = fn * kPio2Part3;
            r = t - w;
            w = fn * kPio2Tail3 - ((t - r) - w);
            y = r - w;
        }
    }
    return {n & 3, {y, (r - y) - w}};
}

// x * 2/pi exactly enough: |x| = m 2^e; the words of 2/pi whose products with m are
// multiples of 4 are skipped, the next 256 bits are multiplied out in full, so the
// fraction keeps at least 128 correct bits for every double.
Reduced reduceLong(double x) {
    std::uint64_t b = bitsOf(x);
    bool negative = (b >> 63) != 0;
    int biased = static_cast<int>((b >> 52) & 0x7FF);
    std::uint64_t m = (b & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    int e = biased - 1075;
    int first = e > 40 ? (e - 40) / 32 : 0;

    const int kWords = 8;
    std::uint32_t product[kWords + 2] = {};
    std::uint32_t mPart[2] = {static_cast<std::uint32_t>(m), static_cast<std::uint32_t>(m >> 32)};
    for (int i = 0; i < 2; ++i) {
        std::uint64_t carry = 0;
        for (int j = 0; j < kWords; ++j) {
            std::uint64_t w = kTwoOverPi[first + kWords - 1 - j];
            std::uint64_t t = static_cast<std::uint64_t>(mPart[i]) * w + product[i + j] + carry;
            product[i + j] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        product[i + kWords] = static_cast<std::uint32_t>(carry);
    }
    // x * 2/pi = product * 2^-s
    int s = 32 * (first + kWords) - e;
    const int limbs = kWords + 2;
    int quadrant = static_cast<int>(bitsAt(product, limbs, s) & 3u);
    std::uint64_t fHi = bitsAt(product, limbs, s - 64);
    std::uint64_t fLo = bitsAt(product, limbs, s - 128);
    if (fHi == 0 && fLo == 0) return {quadrant & 3, {0.0, 0.0}};
    bool below = false;  // the nearer multiple lies above: r = fraction - 1
    if (fHi >> 63) {
        quadrant = (quadrant + 1) & 3;
        below = true;
        fHi = ~fHi;
        fLo = ~fLo + 1;
        if (fLo == 0) ++fHi;
    }
    // The fraction, 128 bits below the binary point, as a double-double.
    int shift = fHi != 0 ? leadingZeros(fHi) : 64 + leadingZeros(fLo);
    std::uint64_t nHi, nLo;
    if (shift >= 64) {
        nHi = fLo << (shift - 64);
        nLo = 0;
    } else if (shift == 0) {
        nHi = fHi;
        nLo = fLo;
    } else {
        nHi = (fHi << shift) | (fLo >> (64 - shift));
        nLo = fLo << shift;
    }
    double top = static_cast<double>(nHi >> 11) * pow2(-53 - shift);
    std::uint64_t rest = ((nHi & 0x7FF) << 42) | (nLo >> 22);  // the next 53 bits
    double next = static_cast<double>(rest) * pow2(-106 - shift);
    double p, err;
    twoProd(top, kPio2Hi, p, err);
    err += top * kPio2Lo + next * kPio2Hi;
    DD r;
    fastTwoSum(p, err, r.hi, r.lo);
    if (below) r = {-r.hi, -r.lo};
    if (negative) {
        r = {-r.hi, -r.lo};
        quadrant = (4 - quadrant) & 3;
    }
    return {quadrant, r};
}

[[gnu::always_inline]] inline Reduced reduce(double x) {
    double a = absolute(x);
    if (a <= kPio4) return {0, {x, 0.0}};
    return a < kShortReductionLimit ? reduceShort(x) : reduceLong(x);
}

// ---- kernels on |r| <= pi/4; each returns head + tail, not yet rounded to one Double ----

// The series of sin x / x - 1 and of (cos x - 1 + x^2/2) / x^4 in z = x^2: 1/(2n+1)! and
// 1/(2n+2)! with alternating signs, n from 1.
constexpr double kSinSeries[9] = {-1.0 / 6.0, 1.0 / 120.0, -1.0 / 5040.0, 1.0 / 362880.0,
                                  -1.0 / 39916800.0, 1.0 / 6227020800.0, -1.0 / 1307674368000.0,
                                  1.0 / 355687428096000.0, -1.0 / 121645100408832000.0};
constexpr double kCosSeries[9] = {1.0 / 24.0, -1.0 / 720.0, 1.0 / 40320.0, -1.0 / 3628800.0,
                                  1.0 / 479001600.0, -1.0 / 87178291200.0, 1.0 / 20922789888000.0,
                                  -1.0 / 6402373705728000.0, 1.0 / 2432902008176640000.0};

// c[0] + z (c[1] + z (... + z c[Terms - 1])), innermost first.
template <int Terms>
[[gnu::always_inline]] inline double horner(const double* c, double z) {
    double p = c[Terms - 1];
#pragma GCC unroll 16
    for (int i = Terms - 2; i >= 0; --i) p = c[i] + z * p;
    return p;
}

// Terms: 9 for a result that is itself the sine or cosine; a quotient of the two (Tan) damps
// the series' part enough that the last term, below 2^-62 of the result, can go.
template <int Terms = 9>
[[gnu::always_inline]] inline DD sinKernel(DD r) {
    double x = r.hi;
    double z = x * x;
    double p = horner<Terms>(kSinSeries, z);
    return {x, z * x * p + (r.lo - 0.5 * z * r.lo)};
}

template <int Terms = 9>
[[gnu::always_inline]] inline DD cosKernel(DD r) {
    double x = r.hi;
    double zh, zl;
    twoProd(x, x, zh, zl);
    double q = horner<Terms>(kCosSeries, zh);
    double hz = 0.5 * zh;
    double w = 1.0 - hz;
    return {w, (((1.0 - w) - hz) - 0.5 * zl) + (zh * zh * q - x * r.lo)};
}

// atan(u + ul) for 0 <= u <= 2.53.
DD atanKernel(double u, double ul) {
    if (u < 0.21875) {
        double z = u * u;
        double p = -1.0 / 3.0 + z * (1.0 / 5.0 + z * (-1.0 / 7.0 + z * (1.0 / 9.0 + z * (-1.0 / 11.0 +
                   z * (1.0 / 13.0 + z * (-1.0 / 15.0 + z * (1.0 / 17.0 + z * (-1.0 / 19.0 +
                   z * (1.0 / 21.0 + z * (-1.0 / 23.0 + z * (1.0 / 25.0)))))))))));
        return {u, u * z * p + ul / (1.0 + z)};
    }
    // atan u = atan c + atan t with c = k/16 and t = (u - c) / (1 + u c), |t| <= 1/32.
    int k = static_cast<int>(u * 16.0 + 0.5);
    double c = k / 16.0;
    double num = u - c;  // exact
    double pc, pce;
    twoProd(u, c, pc, pce);
    double d, dl;
    fastTwoSum(1.0, pc, d, dl);
    dl += pce;
    double t = num / d;
    double tp, tpe;
    twoProd(t, d, tp, tpe);
    double tl = (((num - tp) - tpe) - t * dl + ul) / d;
    double z = t * t;
    double p = -1.0 / 3.0 + z * (1.0 / 5.0 + z * (-1.0 / 7.0 + z * (1.0 / 9.0 + z * (-1.0 / 11.0 +
               z * (1.0 / 13.0 + z * (-1.0 / 15.0))))));
    const DD& a = kAtanTable[k - 4];
    return {a.hi, a.lo + (t + (tl + t * z * p))};
}

// x = 2^k m with m in [1, 2), and m times the table's multiplier near 1/m is 1 + r,
// |r| < 2^-7, so that log x = k ln 2 + log c + log(1 + r) with log c from the table.
struct LogReduced {
    double k;
    const LogEntry* entry;
    double rh, rl;  // r = rh + rl exactly
};

[[gnu::always_inline]] inline LogReduced reduceLog(double x) {
    std::int64_t k = 0;
    if (x < pow2(-1022)) {
        x *= pow2(54);
        k = -54;
    }
    std::uint64_t b = bitsOf(x);
    k += static_cast<std::int64_t>((b >> 52) & 0x7FF) - 1023;
    int j = static_cast<int>((b >> 45) & 127);
    if (j >= kLogFoldIndex) ++k;
    std::uint64_t mBits = (b & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1023} << 52);
    double m = fromBits(mBits);
    const LogEntry& e = kLogTable[j];
    // m * invc exactly as p + pe: m's head of 26 bits and its tail each make an exact
    // product with the multiplier of 26 bits (Dekker's product with one side unsplit).
    double mh = fromBits(mBits & ~((std::uint64_t{1} << 27) - 1));
    double p = m * e.invc;
    double pe = (mh * e.invc - p) + (m - mh) * e.invc;
    LogReduced red{static_cast<double>(k), &e, 0.0, 0.0};
    fastTwoSum(p - 1.0, pe, red.rh, red.rl);  // p - 1 is exact: p lies within 2^-7 of 1
    return red;
}

// log(1 + r) - r + r^2/2 = r^3/3 - r^4/4 + ... to r^9, in plain Doubles (|r| < 2^-7), in
// pairs of terms (Estrin's scheme) so that the products do not wait on one another.
double logSeriesFromCube(double r, double square) {
    double s2 = square * square;
    double p = (1.0 / 3.0 - r * (1.0 / 4.0)) + square * (1.0 / 5.0 - r * (1.0 / 6.0)) +
               s2 * ((1.0 / 7.0 - r * (1.0 / 8.0)) + square * (1.0 / 9.0));
    return r * square * p;
}

// log x rounded to a Double, x > 0 finite.
double logRounded(double x) {
    LogReduced t = reduceLog(x);
    double sq = t.rh * t.rh;
    // k ln 2 is 0 or larger than the table's log c, and that sum 0 or larger than r.
    double a, ae;
    fastTwoSum(t.k * kLn2Hi, t.entry->logHi, a, ae);  // k * kLn2Hi is exact
    double c, ce;
    fastTwoSum(a, t.rh, c, ce);
    double tail = (ae + ce) + (t.k * kLn2Lo + t.entry->logLo) + (t.rl - t.rh * t.rl) - 0.5 * sq +
                  logSeriesFromCube(t.rh, sq);
    return c + tail;
}

// log x as a double-double, x > 0 finite, to about 2^-68 of its size (what x^y needs):
// the same sum with the square of r exact.
DD logDD(double x) {
    LogReduced t = reduceLog(x);
    double sq, sqe;
    twoProd(t.rh, t.rh, sq, sqe);
    double a, ae;
    fastTwoSum(t.k * kLn2Hi, t.entry->logHi, a, ae);
    double c, ce;
    fastTwoSum(a, t.rh, c, ce);
    double d, de;
    twoSum(c, -0.5 * sq, d, de);
    double tail = ((ae + ce) + de) + (t.k * kLn2Lo + t.entry->logLo) + (t.rl - (0.5 * sqe + t.rh * t.rl)) +
                  logSeriesFromCube(t.rh, sq);
    return normalized(d, tail);
}

// e^(x + xl); overflow raises, underflow gives 0. x = (64 k + j) ln 2 / 64 + r, |r| <=
// ln 2 / 128, and e^x = 2^k 2^(j/64) e^r, e^r - 1 by its series to r^6.
double expDD(double x, double xl) {
    if (x > 0x1.62e42fefa39efp+9) raise(kErrOverflow);
    if (x < -0x1.74910d52d3052p+9) return 0.0;
    double kd = (x * k64ByLn2 + kRoundingShift) - kRoundingShift;
    std::int64_t n = static_cast<std::int64_t>(kd);
    double hi = x - kd * kLn2By64Hi;  // exact
    double lo = kd * kLn2By64Lo - xl;
    double r = hi - lo;
    double rl = (hi - r) - lo;
    double q = r * r * (1.0 / 2.0 + r * (1.0 / 6.0 + r * (1.0 / 24.0 + r * (1.0 / 120.0 + r * (1.0 / 720.0)))));
    const DD& t = kExp2Table[n & 63];
    double em1 = r + (q + rl * (1.0 + r));  // e^(r + rl) - 1
    double tail = t.lo + t.hi * em1 + t.lo * em1;
    std::int64_t k = n >> 6;
    if (k < -1022) {
        // A subnormal result: in units of 2^-1022 it lies below 1, and adding 1 rounds it
        // once where the subnormal Doubles are spaced, instead of twice.
        double yh = t.hi * pow2(static_cast<int>(k + 1022));
        double yl = tail * pow2(static_cast<int>(k + 1022));
        double one = 1.0 + yh;
        double rest = ((1.0 - one) + yh) + yl;
        return ((one + rest) - 1.0) * pow2(-1022);
    }
    double result = scaleBy(t.hi + tail, k);
    if (!isFinite(result)) raise(kErrOverflow);
    return result;
}

// x^n for a whole n >= 0 (or x^-n) in double-double, the binary exponent kept apart so
// that no intermediate overflows; rounded once at the end.
double wholePower(double x, std::uint64_t n, bool reciprocal) {
    auto takeExponent = [](DD& v, std::int64_t& ex) {
        int e = static_cast<int>((bitsOf(v.hi) >> 52) & 0x7FF) - 1023;
        if (e == 1023) {
            // 2^-1023 is no normal Double: a base in the top binade comes down in two steps.
            v.hi *= 0.5;
            v.lo *= 0.5;
            ex += 1;
            e = 1022;
        }
        v.hi *= pow2(-e);
        v.lo *= pow2(-e);
        ex += e;
    };
    DD base{x, 0.0};
    std::int64_t baseEx = 0;
    if (base.hi < pow2(-1022)) {
        base.hi *= pow2(54);
        baseEx = -54;
    }
    takeExponent(base, baseEx);
    DD acc{1.0, 0.0};
    std::int64_t accEx = 0;  // at most 1077 * 2^31 in size: no overflow
    while (n) {
        if (n & 1u) {
            acc = mulDD(acc, base);
            accEx += baseEx;
            takeExponent(acc, accEx);
        }
        n >>= 1;
        if (n) {
            base = mulDD(base, base);
            baseEx *= 2;
            takeExponent(base, baseEx);
        }
    }
    if (reciprocal) {
        acc = divDD({1.0, 0.0}, acc);
        accEx = -accEx;
    }
    double result = scaleBy(acc.hi + acc.lo, accEx);
    if (!isFinite(result)) raise(kErrOverflow);
    return result;
}

}  // namespace

double vbSin(double x) {
    requireFinite(x);
    Reduced red = reduce(x);
    switch (red.quadrant) {
        case 0: { DD v = sinKernel(red.r); return v.hi + v.lo; }
        case 1: { DD v = cosKernel(red.r); return v.hi + v.lo; }
        case 2: { DD v = sinKernel(red.r); return -(v.hi + v.lo); }
        default: { DD v = cosKernel(red.r); return -(v.hi + v.lo); }
    }
}

double vbCos(double x) {
    requireFinite(x);
    Reduced red = reduce(x);
    switch (red.quadrant) {
        case 0: { DD v = cosKernel(red.r); return v.hi + v.lo; }
        case 1: { DD v = sinKernel(red.r); return -(v.hi + v.lo); }
        case 2: { DD v = cosKernel(red.r); return -(v.hi + v.lo); }
        default: { DD v = sinKernel(red.r); return v.hi + v.lo; }
    }
}

double vbTan(double x) {
    requireFinite(x);
    Reduced red = reduce(x);
    // The kernels' heads are the larger parts, so one fast sum normalizes each.
    DD s = sinKernel<8>(red.r);
    DD c = cosKernel<8>(red.r);
    fastTwoSum(s.hi, s.lo, s.hi, s.lo);
    fastTwoSum(c.hi, c.lo, c.hi, c.lo);
    // tan(r + pi/2) = -cos r / sin r; chosen without a branch, the quadrant being random.
    bool odd = (red.quadrant & 1) != 0;
    if (odd && s.hi == 0.0) raise(kErrOverflow);
    DD num{odd ? c.hi : s.hi, odd ? c.lo : s.lo};
    DD den{odd ? s.hi : c.hi, odd ? s.lo : c.lo};
    double q = quotient(num, den);
    return odd ? -q : q;
}

double vbAtn(double x) {
    requireFinite(x);
    double a = absolute(x);
    double result;
    if (a < 2.53125) {
        DD v = atanKernel(a, 0.0);
        result = v.hi + v.lo;
    } else if (a > pow2(60)) {
        result = kPio2Hi + kPio2Lo;
    } else {
        // atan a = pi/2 - atan(1/a)
        double u = 1.0 / a;
        double p, pe;
        twoProd(u, a, p, pe);
        double ul = ((1.0 - p) - pe) / a;
        DD v = atanKernel(u, ul);
        double s, se;
        twoSum(kPio2Hi, -v.hi, s, se);
        result = s + (se + (kPio2Lo - v.lo));
    }
    return x < 0.0 ? -result : result;
}

double vbExp(double x) {
    requireFinite(x);
    return expDD(x, 0.0);
}

double vbLog(double x) {
    requireFinite(x);
    if (!(x > 0.0)) raise(kErrInvalidCall);
    return logRounded(x);
}

double vbPow(double x, double y) {
    requireFinite(x);
    requireFinite(y);
    if (y == 0.0) return 1.0;
    double ay = absolute(y);
    bool whole = ay >= pow2(52) || static_cast<double>(static_cast<std::int64_t>(ay)) == ay;
    if (x == 0.0) {
        if (y < 0.0) raise(kErrInvalidCall);
        return 0.0;
    }
    bool negate = false;
    if (x < 0.0) {
        if (!whole) raise(kErrInvalidCall);
        negate = ay < pow2(53) && (static_cast<std::int64_t>(ay) & 1) != 0;
        x = -x;
    }
    double result;
    if (whole && ay <= pow2(31)) {
        result = wholePower(x, static_cast<std::uint64_t>(ay), y < 0.0);
    } else {
        DD l = logDD(x);
        double w = y * l.hi;
        if (w > 710.0) raise(kErrOverflow);
        if (w < -746.0) {
            result = 0.0;
        } else {
            double wh, we;
            twoProd(y, l.hi, wh, we);
            we += y * l.lo;
            result = expDD(wh, we);
        }
    }
    return negate ? -result : result;
}

}  // namespace hxk
