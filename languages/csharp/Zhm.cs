// Writes Movaro's own answer, four GBK lines, for each number given: zhm through P/Invoke.
using System;
using System.IO;
using System.Runtime.InteropServices;
using System.Text;

static class Zhm {
  // Movaro.dll: stdcall, as the Windows API. On Linux libMovaro.so, with the one convention there.
  [DllImport("Movaro", CallingConvention = CallingConvention.StdCall)]
  static extern void zhm(byte[] number, byte[] buffer);

  static void Main(string[] args) {
    Stream output = Console.OpenStandardOutput();
    foreach (string number in args) {
      var buffer = new byte[100];  // zhm writes no NUL: the zeros behind the answer end it
      zhm(Encoding.ASCII.GetBytes(number + "\0"), buffer);
      int length = Array.IndexOf(buffer, (byte)0);
      // The bytes as they are; as a string: Encoding.GetEncoding(936).GetString(buffer, 0, length)
      output.Write(buffer, 0, length);
    }
  }
}
