#include <cstdio>

int main()
{
    std::fputs("usage: quillmark-cli run [--segments FILE] [--input LINE] [--output LINE] [--constraint LINE] "
               "[--corr SPEC] [--constraint-tree FILE]\n",
               stderr);
    return 2;
}
